#include "printing/MailCuentas.h"

#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/settings/Scrambler.h"
#include "core/text/Cp1252.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace trv {
namespace {

using C = TRCuentaMailComps;

Columna<C> ColBoolGrupo(const QString& nombre, std::array<bool, kGruposComprobantesMail> C::*campo, int g)
{
    Columna<C> c;
    c.nombre = nombre;
    c.forma = FormaSql::Bool;
    c.cargar = [campo, g](C& r, const QVariant& v, const Columna<C>&) { (r.*campo)[size_t(g)] = VariantABool(v); };
    c.escribir = [campo, g](const C& r, const Columna<C>&) { return BoolMySqlStr((r.*campo)[size_t(g)]); };
    return c;
}

Columna<C> ColMensajeGrupo(const QString& nombre, int g)
{
    Columna<C> c;
    c.nombre = nombre;
    c.forma = FormaSql::Texto;
    c.cargar = [g](C& r, const QVariant& v, const Columna<C>&) { r.Mensaje[size_t(g)] = VariantATexto(v); };
    c.escribir = [g](const C& r, const Columna<C>&) { return StrMySqlStr(r.Mensaje[size_t(g)]); };
    return c;
}

} // namespace

const ColumnMap<TRCuentaMail>& ColumnasCuentaMail()
{
    using R = TRCuentaMail;
    static const ColumnMap<R> m(QStringLiteral("CuentasMail"),
                                {
                                    Col("Id_CuentaMail", &R::IdCuentaMail).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Id_Sucursal", &R::IdSucursal),
                                    Col("TipoCuenta", &R::TipoCuenta).ceroComoCero(),
                                    Col("CuentaMail", &R::CuentaMail).maximo(100),
                                    Col("CuentaCC", &R::CuentaCC).maximo(100),
                                    Col("CuentaCCO", &R::CuentaCCO).maximo(100),
                                    Col("Organizacion", &R::Organizacion).maximo(100),
                                    Col("POP3", &R::POP3).maximo(100),
                                    Col("POP3Port", &R::POP3Port),
                                    Col("SMTP", &R::SMTP).maximo(100),
                                    Col("SMTPPort", &R::SMTPPort),
                                    Col("ConAutenticacion", &R::ConAutenticacion),
                                    Col("Usr", &R::Usr).maximo(100),
                                    Col("PassW", &R::PassW).maximo(40),
                                    Col("AsuntoDef", &R::AsuntoDef).maximo(100),
                                    Col("MensajeDef", &R::MensajeDef),
                                    Col("PieMensajeDef", &R::PieMensajeDef),
                                    Col("UrlLogo", &R::UrlLogo).maximo(200),
                                    Col("SystemOwnerSign", &R::SystemOwnerSign),
                                    Col("CuentaDefault", &R::CuentaDefault),
                                    Col("Estado", &R::Estado),
                                },
                                {QStringLiteral("FechaAlta")});
    return m;
}

const std::array<GrupoComprobantesMail, kGruposComprobantesMail>& GruposComprobantesMail()
{
    static const std::array<GrupoComprobantesMail, kGruposComprobantesMail> g = [] {
        struct Def {
            const char* titulo;
            const char* sufijo;
            const char* sufijoAuto; // the debit notes' columns keep their spelling
        };
        const Def defs[kGruposComprobantesMail] = {
            {"Facturas", "Facturas", "Facturas"},
            {"Notas de Debito", "NotasDeDebito", "NotasDeDedito"},
            {"Notas de Credito", "NotasDeCredito", "NotasDeCredito"},
            {"Remitos", "Remitos", "Remitos"},
            {"Presupuestos", "Presupuestos", "Presupuestos"},
            {"Pedidos", "Pedidos", "Pedidos"},
            {"Recibos", "Recibos", "Recibos"},
            {"Orden de Pago", "OrdenDePago", "OrdenDePago"},
            {"Retenciones", "Retenciones", "Retenciones"},
            {"Orden de Compra", "OrdenDeCompra", "OrdenDeCompra"},
        };
        std::array<GrupoComprobantesMail, kGruposComprobantesMail> r;
        for (int i = 0; i < kGruposComprobantesMail; ++i) {
            const QString s = QLatin1String(defs[i].sufijo);
            const QString a = QLatin1String(defs[i].sufijoAuto);
            r[size_t(i)] = {QLatin1String(defs[i].titulo),
                            QStringLiteral("Enviar ") + QLatin1String(defs[i].titulo),
                            QStringLiteral("Envia") + s,
                            QStringLiteral("Envia") + a + QStringLiteral("Auto"),
                            i < kGruposConCopiaVendedor ? QStringLiteral("Envia") + a + QStringLiteral("AVendedor")
                                                        : QString(),
                            QStringLiteral("AdjuntaPDF") + s,
                            QStringLiteral("Mensaje") + s};
        }
        return r;
    }();
    return g;
}

const ColumnMap<TRCuentaMailComps>& ColumnasCuentaMailComps()
{
    static const ColumnMap<C> m(QStringLiteral("CuentasMailComprobantes"), [] {
        std::vector<Columna<C>> v{Col("Id_CuentaMailComps", &C::IdCuentaMailComps).clave(),
                                  Col("Id_CuentaMail", &C::IdCuentaMail)};
        const auto& grupos = GruposComprobantesMail();
        for (int g = 0; g < kGruposComprobantesMail; ++g) {
            const GrupoComprobantesMail& d = grupos[size_t(g)];
            v.push_back(ColBoolGrupo(d.colEnvia, &C::Envia, g));
            v.push_back(ColBoolGrupo(d.colAuto, &C::Auto, g));
            if (!d.colVendedor.isEmpty())
                v.push_back(ColBoolGrupo(d.colVendedor, &C::AVendedor, g));
            v.push_back(ColBoolGrupo(d.colPDF, &C::AdjuntaPDF, g));
            v.push_back(ColMensajeGrupo(d.colMensaje, g));
        }
        return v;
    }());
    return m;
}

QString MensajeComprobantesDefault()
{
    return QStringList{QStringLiteral("Señor/es: @NOMBRECLIENTE"),
                       QString(),
                       QStringLiteral("Le informamos que ya se encuentra disponible su comprobante: @COMPROBANTE de "
                                      "fecha @FECHACOMPROBANTE."),
                       QStringLiteral("El comprobante se encuentra adjunto en este mensaje con formato PDF."),
                       QString(),
                       QStringLiteral("IMPORTANTE:"),
                       QStringLiteral("Este correo es informativo, favor no responder a esta dirección de correo, ya"),
                       QStringLiteral("que no se encuentra habilitada para recibir mensajes."),
                       QString()}
        .join(QLatin1Char('\r'));
}

TMailCuentasABM::TMailCuentasABM(bool modoABM, QSet<quint8> soCuentas)
    : m_modoABM(modoABM), m_soCuentas(std::move(soCuentas))
{}

QString TMailCuentasABM::MensajeSinCuentas()
{
    return QStringLiteral("No se encuentran cuentas E-Mail de sistema disponibles para la operación deseada.");
}

QStringList TMailCuentasABM::SqlCuentas() const
{
    QStringList l{QStringLiteral("SELECT *"), QStringLiteral("FROM CuentasMail"),
                  QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgIdSuc, fgEEliminado}, QString())};
    if (!m_modoABM && !m_soCuentas.isEmpty()) {
        QList<quint8> tipos(m_soCuentas.begin(), m_soCuentas.end());
        std::sort(tipos.begin(), tipos.end());
        QStringList t;
        for (quint8 k : tipos)
            t << N(k);
        l << QStringLiteral("  AND(TipoCuenta IN(0, %1))").arg(t.join(QStringLiteral(", ")));
    }
    l << QStringLiteral("ORDER BY CuentaMail");
    return l;
}

bool TMailCuentasABM::Abrir()
{
    m_tipos.clear();
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT *\nFROM CuentasMailTipos\nWHERE (Estado = 20)\nORDER BY TipoCuenta"));
    while (q.next()) {
        const QSqlRecord r = q.record();
        m_tipos.append({int(VariantAEntero(r.value(QStringLiteral("TipoCuenta")))),
                        VariantATexto(r.value(QStringLiteral("Descripcion"))),
                        VariantATexto(r.value(QStringLiteral("Asunto"))),
                        QString::fromUtf8(r.value(QStringLiteral("Mensaje")).toByteArray())});
    }
    LeerCuentas(0);
    return m_modoABM || !m_cuentas.isEmpty();
}

void TMailCuentasABM::LeerCuentas(int idActual)
{
    m_cuentas.clear();
    QSqlQuery q = Conexion().query(SqlCuentas().join(QLatin1Char('\n')));
    int fila = 0;
    while (q.next()) {
        TRCuentaMail c;
        ColumnasCuentaMail().leer(q.record(), c);
        c.MensajeDef = QString::fromUtf8(q.record().value(QStringLiteral("MensajeDef")).toByteArray());
        if (c.IdCuentaMail == idActual)
            fila = int(m_cuentas.size());
        m_cuentas.append(c);
    }
    m_editando = false;
    SetActual(m_cuentas.isEmpty() ? -1 : fila);
}

void TMailCuentasABM::Refrescar()
{
    const TRCuentaMail* c = Cuenta();
    LeerCuentas(c ? c->IdCuentaMail : 0);
}

const TRCuentaMail* TMailCuentasABM::Cuenta() const
{
    if (m_editando)
        return &m_edicion;
    return m_actual >= 0 && m_actual < m_cuentas.size() ? &m_cuentas[m_actual] : nullptr;
}

void TMailCuentasABM::SetActual(int fila)
{
    m_actual = fila >= 0 && fila < m_cuentas.size() ? fila : -1;
    m_editando = false;
    m_comps = TRCuentaMailComps();
    m_ptos.clear();
    if (m_actual < 0)
        return;
    ComprobantesDefault(m_cuentas[m_actual].IdCuentaMail);
    LeerComprobantes();
}

void TMailCuentasABM::ComprobantesDefault(int idCuenta)
{
    const QString id = N(idCuenta);
    const int n = Valor<int>(QStringLiteral("SELECT COUNT(*)AS Result\nFROM CuentasMailComprobantes\n"
                                            "WHERE (Id_CuentaMail = %1)")
                                 .arg(id));
    if (n > 0)
        return;
    Conexion().exec(InsertValores(QStringLiteral("CuentasMailComprobantes"), {{QStringLiteral("Id_CuentaMail"), id}}));
    Conexion().exec(
        QStringLiteral("UPDATE CuentasMailComprobantes\r  SET MensajeFacturas:= %1\rWHERE (Id_CuentaMail = %2);")
            .arg(StrMySqlStr(MensajeComprobantesDefault()), id));
    QStringList sets;
    for (const GrupoComprobantesMail& g : GruposComprobantesMail())
        if (g.colMensaje != QLatin1String("MensajeFacturas"))
            sets << QStringLiteral("%1 = MensajeFacturas").arg(g.colMensaje);
    Conexion().exec(QStringLiteral("UPDATE CuentasMailComprobantes\r  SET %1\rWHERE (Id_CuentaMail = %2);")
                        .arg(sets.join(QStringLiteral(",\r      ")), id));
    // The live points of sale of the account's company.
    const TRCuentaMail& c = m_cuentas[m_actual];
    Conexion().exec(
        InsertSelect(QStringLiteral("CuentasMailCompPtosVtas"),
                     {{QStringLiteral("Id_CuentaMailComps"), QStringLiteral("c.Id_CuentaMailComps")},
                      {QStringLiteral("Id_PtoVta"), QStringLiteral("p.Id_PtoVta")}},
                     {QStringLiteral("  FROM CuentasMailComprobantes c, PuntosDeVentas p"),
                      QStringLiteral("  WHERE (c.Id_CuentaMail = %1) AND (p.Id_Entidad = %2) AND NOT(p.Estado = 22)")
                          .arg(id, N(c.IdEntidad)),
                      QStringLiteral("  ORDER BY p.Id_PtoVta;")}));
}

void TMailCuentasABM::LeerComprobantes()
{
    m_comps = TRCuentaMailComps();
    m_ptos.clear();
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT *\nFROM CuentasMailComprobantes\nWHERE (Id_CuentaMail = %1)\nLIMIT 1")
                             .arg(N(m_cuentas[m_actual].IdCuentaMail)));
    if (!q.next())
        return;
    ColumnasCuentaMailComps().leer(q.record(), m_comps);
    QSqlQuery p = Conexion().query(
        QStringLiteral("SELECT Id_CuentaMailCompsPtVta, Id_PtoVta, GetNroPtoVta(Id_PtoVta) AS NroPtoVta\n"
                       "FROM CuentasMailCompPtosVtas\n"
                       "WHERE (Id_CuentaMailComps = %1) AND NOT(Estado = 22)\n"
                       "ORDER BY Id_CuentaMailCompsPtVta")
            .arg(N(m_comps.IdCuentaMailComps)));
    while (p.next()) {
        const Fila f(p.record());
        m_ptos.append({f.i64("Id_CuentaMailCompsPtVta"), f.i64("Id_PtoVta"), f.s("NroPtoVta")});
    }
}

void TMailCuentasABM::Editar()
{
    if (m_actual < 0)
        return;
    if (!m_editando)
        m_edicion = m_cuentas[m_actual];
    m_editando = true;
}

void TMailCuentasABM::Nuevo()
{
    TRCuentaMail c;
    c.IdEntidad = GetIdEntidadActiva();
    c.IdSucursal = GetIdSucursalActiva();
    c.Organizacion = VariantATexto(DtMod->MyTEntidades.value(QStringLiteral("NombreFantasia")));
    c.POP3Port = 110;
    c.SMTPPort = 25;
    c.ConAutenticacion = true;
    const DataCursor& s = DtMod->MyTSucursales;
    c.PieMensajeDef =
        QStringLiteral("Cordialmente.\r%1\rTel/Fax: %2/%3")
            .arg(VariantATexto(s.value(QStringLiteral("Nombre"))), VariantATexto(s.value(QStringLiteral("Telefono"))),
                 VariantATexto(s.value(QStringLiteral("Fax"))));
    Conexion().exec(ColumnasCuentaMail().insert(c));
    const int id = Valor<int>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    LeerCuentas(id);
    Editar();
}

void TMailCuentasABM::ElegirTipo(int tipoCuenta)
{
    if (!m_editando)
        return;
    m_edicion.TipoCuenta = tipoCuenta;
    for (const TipoCuentaMail& t : m_tipos) {
        if (t.TipoCuenta == tipoCuenta) {
            m_edicion.AsuntoDef = t.Asunto;
            m_edicion.MensajeDef = t.Mensaje;
        }
    }
}

std::optional<RechazoCuentaMail> TMailCuentasABM::Grabar()
{
    if (!m_editando)
        return std::nullopt;
    if (m_edicion.CuentaMail.trimmed().isEmpty())
        return RechazoCuentaMail{QStringLiteral("Debe especificar una cuenta."), QStringLiteral("CuentaMail")};
    if (m_edicion.SMTP.trimmed().isEmpty())
        return RechazoCuentaMail{QStringLiteral("Debe especificar un servidor SMTP."), QStringLiteral("SMTP")};
    m_edicion.IdEntidad = GetIdEntidadActiva();
    m_edicion.IdSucursal = GetIdSucursalActiva();
    Conexion().exec(ColumnasCuentaMail().update(m_edicion));
    if (m_edicion.CuentaDefault) {
        Conexion().exec(QStringLiteral("UPDATE CuentasMail\r  SET CuentaDefault:= FALSE\rWHERE (Id_Entidad = %1);")
                            .arg(N(m_edicion.IdEntidad)));
        Conexion().exec(QStringLiteral("UPDATE CuentasMail\r  SET CuentaDefault:= TRUE\rWHERE (Id_CuentaMail = %1);")
                            .arg(N(m_edicion.IdCuentaMail)));
    }
    const int id = m_edicion.IdCuentaMail;
    m_editando = false;
    LeerCuentas(id);
    return std::nullopt;
}

void TMailCuentasABM::Cancelar() { m_editando = false; }

void TMailCuentasABM::Eliminar()
{
    if (m_actual < 0)
        return;
    m_editando = false;
    Conexion().exec(QStringLiteral("UPDATE CuentasMail\r  SET Estado:= 22\rWHERE (Id_CuentaMail = %1);")
                        .arg(N(m_cuentas[m_actual].IdCuentaMail)));
    LeerCuentas(0);
}

int TMailCuentasABM::LargoMaximoClave()
{
    // The scrambled form is the Base64 of the text's bytes: 4 characters for
    // every 3 bytes started, and the column holds 40.
    return 40 / 4 * 3;
}

QString TMailCuentasABM::SetUsuarioYClave(const QString& usuario, const QString& clave)
{
    if (!m_editando)
        Editar();
    if (!m_editando)
        return QString();
    if (!clave.isEmpty()) {
        const QString cifrada = VxEncriptaStr(clave);
        if (cifrada.size() > 40)
            return QStringLiteral("La contraseña es demasiado larga: se admiten hasta %1 caracteres.")
                .arg(LargoMaximoClave());
        m_edicion.PassW = cifrada;
    }
    m_edicion.Usr = usuario.left(100);
    return QString();
}

bool TMailCuentasABM::ConComprobantes() const
{
    const TRCuentaMail* c = Cuenta();
    return c && (c->TipoCuenta == 0 || c->TipoCuenta == 1);
}

void TMailCuentasABM::GrabarComprobantes()
{
    if (m_comps.IdCuentaMailComps == 0)
        return;
    Conexion().exec(ColumnasCuentaMailComps().update(m_comps));
    LeerComprobantes();
}

QString TMailCuentasABM::TextoPtosVta() const
{
    QString r;
    for (const PtoVtaCuentaMail& p : m_ptos)
        r += p.NroPtoVta + QStringLiteral("; ");
    return r;
}

QString TMailCuentasABM::IdsPtosVta() const
{
    QStringList l;
    for (const PtoVtaCuentaMail& p : m_ptos)
        l << N(p.IdPtoVta);
    return l.join(QStringLiteral(" ,"));
}

bool TMailCuentasABM::AgregarPtoVta(qint64 idPtoVta)
{
    if (m_comps.IdCuentaMailComps == 0 || idPtoVta <= 0)
        return false;
    for (const PtoVtaCuentaMail& p : m_ptos)
        if (p.IdPtoVta == idPtoVta)
            return false;
    Conexion().exec(InsertValores(QStringLiteral("CuentasMailCompPtosVtas"),
                                  {{QStringLiteral("Id_CuentaMailComps"), N(m_comps.IdCuentaMailComps)},
                                   {QStringLiteral("Id_PtoVta"), N(idPtoVta)}}));
    LeerComprobantes();
    return true;
}

void TMailCuentasABM::QuitarPtoVta(qint64 idPtoVta)
{
    if (m_comps.IdCuentaMailComps == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE CuentasMailCompPtosVtas\r  SET Estado:= 22\r"
                                   "WHERE (Id_CuentaMailComps = %1) AND (Id_PtoVta = %2);")
                        .arg(N(m_comps.IdCuentaMailComps), N(idPtoVta)));
    LeerComprobantes();
}

} // namespace trv
