/*
 * Creates articles from a code and a description, looks them up by code, and builds the SELECT
 * texts for supplier codes. TAltaRapidaArticulo carries the suggested code from one call to the
 * next: SugerirCodigo records it, CodigoExiste drops it when the code is taken, and Guardar
 * compares it with the code being stored to decide whether the numbering series moves. The
 * Consulta functions only return SQL text and leave running it to the caller, while
 * ArticuloTieneProveedores runs its own count.
 */
#include "articles/ArticulosCodigos.h"

#include "accounting/Contab.h"
#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTextoExacto.h"
#include "entities/Codificacion.h"

namespace trv {

namespace {

// The supplier code as typed, as the beginning of an SQL pattern: "%", "_"
// and the escape character match only themselves.
QString PrincipioCodigoProveedorSql(const QString& texto)
{
    // Prefixes the three special characters with "!", the escape character included: "A!5%"
    // becomes "A!!5!%". Without doubling "!", a typed one would swallow the character after it.
    QString t;
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    // The closing "%" is added after the loop, so it stays a wildcard and the typed text matches
    // as a beginning.
    return StrMySqlStrExacto(t + QStringLiteral("%")) + QStringLiteral(" ESCAPE '!'");
}

} // namespace

QString TextoArticuloYaExiste(const QString& Codigo)
{
    return QStringLiteral("El Artículo \"%1\" ya existe").arg(Codigo);
}

QString TextoArticuloDesactivo(const QString& Codigo)
{
    return QStringLiteral("El Artículo \"%1\" se encuentra desactivo.").arg(Codigo);
}

QString TextoArticuloNoExiste(const QString& Codigo)
{
    return QStringLiteral("El Artículo \"%1\" no existe").arg(Codigo);
}

QString TextoEmpresaNoExisteArt(const QString& Codigo)
{
    return QStringLiteral("La Empresa \"%1\" no existe").arg(Codigo);
}

QString TextoCodigoProveedorNoEncontrado(const QString& Texto)
{
    return QStringLiteral("No se encuentra Códígo de proveedor \"%1\"").arg(Texto);
}

QString TituloImputacionArticulo(const QString& Codigo, const QString& Descripcion)
{
    // Joined by concatenation, so a "%1" inside the code or the description is not taken for a
    // placeholder.
    return QStringLiteral("Imputar Cuenta a ") + Codigo + QStringLiteral(" - ") + Descripcion;
}

bool TAltaRapidaArticulo::SugerirCodigo(QString& Codigo)
{
    // Guardar later passes this same set to IncProxNroCodigo, so the series that advances is the
    // one asked here.
    m_idConjunto = 0;
    QString c;
    // An empty code counts as no suggestion even when the series reports success; Codigo then
    // keeps what the caller had in it.
    m_sugerido = GetNuevoCodigo(kObjetoCodificacionArticulos, m_idConjunto, c) && !c.isEmpty();
    m_codigoSugerido = m_sugerido ? c : QString();
    if (m_sugerido)
        Codigo = c;
    return m_sugerido;
}

bool TAltaRapidaArticulo::CodigoExiste(const QString& Codigo)
{
    if (Codigo.isEmpty())
        return false;
    TRArticulo a;
    if (!GetRArticulo(ArtOrdXCodigo, Codigo, a))
        return false;
    // With the suggestion dropped, Guardar leaves the series alone until SugerirCodigo is called
    // again. A code that is not found keeps the suggestion.
    m_sugerido = false;
    m_codigoSugerido.clear();
    return true;
}

TGuardadoAltaArticulo TAltaRapidaArticulo::Guardar(const QString& Codigo, const QString& Descripcion, TRArticulo& A,
                                                   const TPreguntasPantalla& Avisos)
{
    // Trimming serves the test only: a code of nothing but blanks is refused, but blanks around a
    // real code are stored with it.
    if (Codigo.trimmed().isEmpty()) {
        Avisos.Aviso(MsgKind::Error, kArtSinCodigo);
        return TGuardadoAltaArticulo::Detenido;
    }
    if (Descripcion.trimmed().isEmpty()) {
        Avisos.Aviso(MsgKind::Error, kArtSinDescripcion);
        return TGuardadoAltaArticulo::Detenido;
    }
    TRArticulo nuevo;
    InicRArticulo(nuevo);
    // Both code fields get the same text, so a code of 11 to 20 characters can be found by
    // BuscarArticuloPorCodigo, which looks up such lengths in CodigoExtenso.
    nuevo.Codigo = Codigo.left(20);
    nuevo.CodigoExtenso = Codigo.left(20);
    nuevo.Descripcion = Descripcion.left(120);
    try {
        // A plain false ends without a notice; only ErrorAlUsuario is told here, and other
        // exceptions go on to the caller. In these cases A is not touched and the suggestion stays
        // for another attempt.
        if (!InsertRArticulo(nuevo))
            return TGuardadoAltaArticulo::Fallido;
    } catch (const ErrorAlUsuario& e) {
        Avisos.Aviso(MsgKind::Error, e.text());
        return TGuardadoAltaArticulo::Fallido;
    }
    A = nuevo;
    // A code typed over the suggestion is not the series' one.
    if (m_sugerido && m_codigoSugerido == Codigo)
        IncProxNroCodigo(kObjetoCodificacionArticulos, m_idConjunto);
    // The suggestion is spent, so a second Guardar on the same object cannot advance the series
    // again for it.
    m_sugerido = false;
    // The conditions run from left to right, so assignments are counted only when accounting is in
    // use and the setting asks for the account. An article that already has an assignment is not
    // asked about.
    if (UsaModuloContabilidad() && PreguntaImputacionCtaNuevoObjeto() &&
        GetCantidadImputacionContables(kTipoImputacionArticulo, A.IdArticulo) == 0) {
        const QString cod = A.Codigo.str();
        const QString desc = A.Descripcion.str();
        qint32 idCta = 0;
        // Leaving the picker without an account skips the assignment only; the article is already
        // stored and the result is still Guardado.
        if (SeleccionarCuentaContable(TituloImputacionArticulo(cod, desc), idCta, true) == 1 && idCta != 0)
            InsertImputacionContable(kGrupoImputacionArticulo, kTipoImputacionArticulo, A.IdArticulo, cod, desc, 1,
                                     idCta);
    }
    return TGuardadoAltaArticulo::Guardado;
}

TBusquedaCodigoArticulo BuscarArticuloPorCodigo(const QString& Codigo, TRArticulo& A)
{
    // Cleared before anything else, so every exit but Encontrado leaves A empty. The look-up fills
    // a local record, which keeps a deactivated article from reaching the caller.
    VaciarRArticulo(A);
    if (Codigo.isEmpty())
        return TBusquedaCodigoArticulo::Vacio;
    TRArticulo a;
    // The length alone picks the column: 10 characters search Codigo, a 13-digit bar code searches
    // CodigoExtenso. There is no second try in the other column.
    if (!GetRArticulo(Codigo.size() <= 10 ? ArtOrdXCodigo : ArtOrdXCodigoExt, Codigo, a))
        return TBusquedaCodigoArticulo::NoExiste;
    if (a.Estado == EstadoArticuloDesactivo)
        return TBusquedaCodigoArticulo::Desactivo;
    A = a;
    return TBusquedaCodigoArticulo::Encontrado;
}

QString TextoBusquedaCodigo(TBusquedaCodigoArticulo r, const QString& Codigo)
{
    switch (r) {
    case TBusquedaCodigoArticulo::Desactivo: return TextoArticuloDesactivo(Codigo);
    case TBusquedaCodigoArticulo::NoExiste: return TextoArticuloNoExiste(Codigo);
    default: return {};
    }
}

QString ConsultaCodigosProveedor(const QString& Texto, bool Similares, qint32 IdProveedor)
{
    // Unlike the two queries below, which want state 20, this one leaves out only state 22. With
    // Similares, "AB_1" gives the pattern "AB!_1%", which finds "AB_12" but not "ABX12".
    QStringList l{
        QStringLiteral("SELECT P.Id_Articulo, P.CodigoPropio, P.CodArtProveedor AS CodigoProv,"),
        QStringLiteral("       GetDescripcionArticulo(P.Id_Articulo) AS Descripcion,"),
        QStringLiteral("       GetCodEmpresaXId(P.Id_Proveedor) AS CodProveedor"),
        QStringLiteral("FROM Articulos_Proveedores AS P"),
        QStringLiteral("WHERE NOT(P.Estado = 22)"),
        QStringLiteral("  AND (P.CodArtProveedor ") +
            (Similares ? QStringLiteral("LIKE ") + PrincipioCodigoProveedorSql(Texto)
                       : QStringLiteral("= ") + StrMySqlStrExacto(Texto)) +
            QLatin1Char(')'),
    };
    if (IdProveedor > 0)
        l << QStringLiteral("  AND (P.Id_Proveedor = %1)").arg(N(IdProveedor));
    // Id_ArtProv settles the order of rows that share a supplier code.
    l << QStringLiteral("ORDER BY P.CodArtProveedor, P.Id_ArtProv;");
    return Lineas(l);
}

QString ConsultaProveedoresArticulo(qint32 IdArt)
{
    // A supplier may have several codes for one article; the grouping reduces them to one line.
    return Lineas({QStringLiteral("SELECT P.Id_Proveedor, GetCodEmpresaXId(P.Id_Proveedor) AS CodProveedor,"),
                   QStringLiteral("       GetNombreEmpresaXId(P.Id_Proveedor) AS Nombre"),
                   QStringLiteral("FROM Articulos_Proveedores AS P"),
                   QStringLiteral("WHERE (P.Id_Articulo = %1)AND(P.Estado = 20)").arg(N(IdArt)),
                   QStringLiteral("GROUP BY P.Id_Proveedor"), QStringLiteral("ORDER BY CodProveedor;")});
}

QString ConsultaCodigosDeProveedorArticulo(qint32 IdArt, qint32 IdProveedor)
{
    return Lineas({QStringLiteral("SELECT P.CodArtProveedor AS CodigoProv"),
                   QStringLiteral("FROM Articulos_Proveedores AS P"),
                   QStringLiteral("WHERE (P.Id_Articulo = %1)AND(P.Id_Proveedor = %2)").arg(N(IdArt), N(IdProveedor)),
                   QStringLiteral("  AND (P.Estado = 20)AND(P.CodArtProveedor IS NOT NULL)"),
                   QStringLiteral("ORDER BY P.CodArtProveedor;")});
}

bool ArticuloTieneProveedores(qint32 IdArt)
{
    if (IdArt == 0)
        return false;
    // The join leaves out supplier rows whose article no longer exists in Articulos.
    return Valor<qint64>(
               Lineas({QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM Articulos_Proveedores AS P"),
                       QStringLiteral("JOIN Articulos AS A ON (A.Id_Articulo = P.Id_Articulo)"),
                       QStringLiteral("WHERE (P.Id_Articulo = %1)AND(P.Estado = 20);").arg(N(IdArt))})) > 0;
}

} // namespace trv
