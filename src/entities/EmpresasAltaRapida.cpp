/*
 * Creates a company from a short form in two stages: a code is accepted, then an edit row is
 * filled and stored. AceptarCodigo replaces the whole of Fila with defaults, so it must run before
 * the steps that edit the row. Guardar copies Fila into a new record, inserts it and only then
 * replaces m_emp, which the follow-up steps read. The m_sugerido flag, shared by the code methods,
 * decides whether Guardar draws a suggested code again or refuses a typed one that is taken.
 * ActualizarPadron goes through Guardar too, since the registry needs a stored company.
 */
#include "entities/EmpresasAltaRapida.h"

#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/text/ByteSets.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "entities/Codificacion.h"
#include "entities/Empresas.h"
#include "entities/ProvinciasLocalidades.h"
#include "entities/Proveedores.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// A setting of the active branch's row.
bool ReglaSucursal(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

} // namespace

namespace {

// Joins the lines into one statement and pairs two columns of each row, in the order the server
// returns them. Both names must be among the selected columns; a query without rows gives an empty
// list.
QList<TOpcionLista> Lista(const QStringList& sql, const char* clave, const char* texto)
{
    QList<TOpcionLista> l;
    QSqlQuery q = Conexion().query(Lineas(sql, u"\r\n"));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.v(clave), f.s(texto)});
    }
    return l;
}

} // namespace

QList<TOpcionLista> ListaCondicionesIVA()
{
    return Lista({QStringLiteral("SELECT * "), QStringLiteral("FROM vxtables.CondicionesIVAGes"),
                  QStringLiteral("WHERE Activo")},
                 "Tipo", "Nombre");
}

QList<TOpcionLista> ListaTiposDocumento()
{
    return Lista(
        {QStringLiteral("SELECT *"), QStringLiteral("FROM vxtables.TipoDocumentos"), QStringLiteral("WHERE Activo")},
        "Codigo", "Descripcion");
}

QList<TOpcionLista> ListaCategoriasEmpresa()
{
    return Lista({QStringLiteral("SELECT Id_Categoria,"), QStringLiteral("       Categoria"),
                  QStringLiteral("FROM Empresas_Categorias"), QStringLiteral("WHERE (Estado = 20)"),
                  QStringLiteral("ORDER BY Categoria")},
                 "Id_Categoria", "Categoria");
}

QList<TOpcionLista> ListaTiposPrecio()
{
    return Lista({QStringLiteral("SELECT *"), QStringLiteral("FROM TipoDePrecios")}, "Tipo", "Nombre");
}

QList<TOpcionLista> ListaDivisas()
{
    // A NULL Estado would also drop the row, because NOT of an unknown comparison is still
    // unknown.
    return Lista({QStringLiteral("SELECT *"), QStringLiteral("FROM Divisas"),
                  QStringLiteral("WHERE NOT(Estado = 3)AND NOT(Estado = 22)")},
                 "Codigo", "Nombre");
}

bool TodosLosCamposEnMayuscula() { return ReglaSucursal("TodosLosCamposEnMayuscula"); }

bool MuestraPanelPadron(TPadronIB Padron)
{
    // The enum value doubles as the province code: Agip passes 1 and Arba 2. Being an agent in
    // either of the two roles is enough to show the panel.
    const quint8 prov = quint8(Padron);
    return SoyAgentePercRet(true, 2, prov) || SoyAgentePercRet(false, 2, prov);
}

QString TextoEmpresaYaExiste(const QString& Codigo)
{
    return QStringLiteral("La Empresa \"") + Codigo + QStringLiteral("\" ya existe");
}

QString TituloAltaRapida(const QString& Titulo, char Clase)
{
    if (!Titulo.isEmpty())
        return Titulo;
    return QStringLiteral("Ingrese Nuevo Código de ") + GetNombreClaseEmpresa(SetOfByte({quint8(Clase)}));
}

TAltaRapidaEmpresa::TAltaRapidaEmpresa(char Clase, const TREmpresa& E, TPreguntasPantalla Preguntas)
    : m_clase(Clase), m_emp(E), m_preguntas(std::move(Preguntas))
{}

void TAltaRapidaEmpresa::SetCodigo(const QString& Codigo)
{
    // The text now counts as typed, so Guardar will refuse it if it is taken instead of replacing
    // it with the next free code.
    m_codigo = Codigo.toUpper();
    m_sugerido = false;
}

bool TAltaRapidaEmpresa::Sugerir()
{
    QString codigo;
    const bool hay = GetNuevoCodigoInexistente(ObjetoCodificacionDeClase(m_clase), 0, codigo);
    // When no code is found the present text stays, but it counts as typed from then on.
    m_sugerido = hay;
    if (hay)
        m_codigo = codigo;
    return hay;
}

bool TAltaRapidaEmpresa::ExisteEmpresa(bool Msj)
{
    TREmpresa e;
    if (!GetREmpresa(EmpOrdXCodigo, m_codigo, e))
        return false;
    // A code found in use stops being a suggestion even when Msj is false and nothing is told.
    m_sugerido = false;
    if (Msj)
        Aviso(MsgKind::Error, TextoEmpresaYaExiste(m_codigo));
    return true;
}

bool TAltaRapidaEmpresa::AceptarCodigo()
{
    if (m_codigo.trimmed().isEmpty()) {
        Aviso(MsgKind::Error, kAltaRapidaSinCodigo);
        return false;
    }
    // The suggestion survives the existence test only when nobody holds it.
    const bool sugerido = m_sugerido;
    if (ExisteEmpresa(true))
        return false;
    m_sugerido = sugerido;

    // The defaults are built apart and assigned to Fila in one go, so accepting a code again
    // discards whatever the row held.
    TREmpresa f;
    f.FechaCreacion = ToTDateTime(GetServerDateTime());
    f.CodCondIVA = 2;
    f.TipoDocumento = 80;
    f.Clase = m_clase;
    f.Divisa = 'P';
    f.TipoPrecio = quint8(VariantAEntero(Conexion().MyTSucursales.value(QStringLiteral("PrecioFactCliente"))));
    f.CodigoProvincia = 1;
    f.CuentaCC = true;
    f.IdPais = 200;
    // Looked up with the same id as IdPais, so the stored id and name agree.
    f.Pais = GetPais(200);
    f.IdCategoria = GetPrimerIdCategoria();
    // A user linked to a seller passes that seller on to the new company; an id of 0 means no
    // link. The id and the code are set together because Guardar copies both.
    if (UsuarioActivo.IdEmpVendedor != 0) {
        f.Id_Vendedor = UsuarioActivo.IdEmpVendedor;
        f.CodigoVendedor = GetCodigoEmpresa(UsuarioActivo.IdEmpVendedor);
    }
    Fila = f;
    m_aceptado = true;
    return true;
}

bool TAltaRapidaEmpresa::SalirDocumento()
{
    if (Fila.TipoDocumento != 80 && Fila.TipoDocumento != 86)
        return true;
    // The formatted text stays in the row even when the check then fails: 20123456786 becomes
    // 20-12345678-6. Types other than 80 and 86 have already left unformatted and unchecked.
    Fila.CUIT = FormatCUIT(Fila.CUIT);
    if (EsCUITValido(Fila.CUIT, false))
        return true;
    Aviso(MsgKind::Information, kCUITNoValido);
    return false;
}

void TAltaRapidaEmpresa::ElegirProvincia(quint16 IdProvincia)
{
    // The row keeps the code in eight bits, so ids must stay within 0 to 255 for the code and the
    // name to mean the same province.
    Fila.CodigoProvincia = quint8(IdProvincia);
    Fila.Provincia = ProvinciaLista(IdProvincia).Provincia;
}

void TAltaRapidaEmpresa::ElegirLocalidad(const QString& Localidad, const QString& CodPostal)
{
    Fila.Localidad = Localidad;
    Fila.CodPostal = CodPostal;
}

TGuardadoAltaRapida TAltaRapidaEmpresa::Guardar(bool MasDatos)
{
    // Cleared on entry so that the flag speaks only of this save, whichever return is taken.
    m_codigoEnUso = false;
    // 1. Code and name.
    if (m_codigo.trimmed().isEmpty()) {
        Aviso(MsgKind::Error, kAltaRapidaSinCodigo);
        return TGuardadoAltaRapida::Detenido;
    }
    if (Fila.Nombre.str().trimmed().isEmpty()) {
        Aviso(MsgKind::Error, kAltaRapidaSinNombre);
        return TGuardadoAltaRapida::Detenido;
    }
    // 2. The document number held by another company of the class.
    if (ReglaSucursal("VerificaCUITRepetido") && ExisteEmpresaXCuit(Fila.CUIT, SetOfByte({quint8(m_clase)}), true))
        return TGuardadoAltaRapida::Detenido;
    const quint8 objeto = ObjetoCodificacionDeClase(m_clase);
    if (!m_sugerido) {
        // 3. A typed code that a company took meanwhile.
        if (ExisteEmpresa(true)) {
            // Sets this refusal apart from the others that return Detenido, so the window can
            // reopen the code entry.
            m_codigoEnUso = true;
            return TGuardadoAltaRapida::Detenido;
        }
    } else {
        // 4. The suggestion again: the same code unless another workstation
        // took it (deleted companies keep their codes), then the next free one.
        QString codigo;
        if (GetNuevoCodigoInexistente(objeto, 0, codigo))
            m_codigo = codigo;
    }

    // 5. The record from the row; the seller default of the row goes too.
    TREmpresa e;
    // Only the fields listed here reach the database; a field added to the form must be added here
    // as well. The code and class come from the model, not from Fila.
    e.IdEntidad = GetIdEntidadActiva();
    e.IdSucursal = GetIdSucursalActiva();
    e.Codigo = m_codigo;
    e.FechaCreacion = Fila.FechaCreacion;
    e.Nombre = Fila.Nombre;
    e.Direccion = Fila.Direccion;
    e.CodigoProvincia = Fila.CodigoProvincia;
    e.Provincia = Fila.Provincia;
    e.Localidad = Fila.Localidad;
    e.CodPostal = Fila.CodPostal;
    e.Telefono = Fila.Telefono;
    e.EMail = Fila.EMail;
    e.CodCondIVA = Fila.CodCondIVA;
    e.TipoDocumento = Fila.TipoDocumento;
    e.CUIT = Fila.CUIT;
    e.Clase = m_clase;
    e.Divisa = Fila.Divisa;
    e.TipoPrecio = Fila.TipoPrecio;
    e.CuentaCC = Fila.CuentaCC;
    e.IdPais = Fila.IdPais;
    e.Pais = Fila.Pais;
    e.IdCategoria = Fila.IdCategoria;
    e.Id_Vendedor = Fila.Id_Vendedor;
    e.CodigoVendedor = Fila.CodigoVendedor;
    e.Estado = 20;

    // 6. The insert.
    if (!InsertREmpresa(e))
        return TGuardadoAltaRapida::Fallido;
    // Nothing here assigns e.IdEmpresa, so the steps below depend on the insert having filled it
    // in. Before this point each return leaves the caller's record untouched.
    m_emp = e;

    // 7. The series moves past a suggested code.
    if (m_sugerido) {
        // The second branch counts from the code really stored, which also skips numbers already
        // taken: if 41 to 43 were in use and 44 was saved, the next number is 45. A failed insert
        // never gets here, so the series is not moved for it.
        if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsBrisel")))
            IncProxNroCodigo(objeto, 0);
        else
            SetProxNroCodigo(objeto, 0, ExtractNroFromCodigo(m_codigo) + 1);
    }

    // 8. The account of a new company, when accounting asks for one.
    if (UsaModuloContabilidad()) {
        // The outcome is not checked, since the company is already stored and the save still ends
        // as Guardado. An account is assigned only when the company has none yet.
        SiDisponible(QStringLiteral("Imputación Contable"), [&] {
            TProveedorContabilidadEmpresas& c = ProveedorContabilidadEmpresas();
            if (c.PreguntaImputacionCtaNuevoObjeto() && c.GetCantidadImputacionesEmpresa(m_emp.IdEmpresa) == 0)
                c.ImputarCuentaContableAEmpresa(m_emp.IdEmpresa);
        });
    }

    // 9. The master window on the new company.
    if (MasDatos)
        SiDisponible(QStringLiteral("mas datos..."), [&] { ProveedorEntidades().PrendeEmpresasABM(m_emp.IdEmpresa); });

    // 10. The user log.
    AddLogUsuario(ALogUsrAltaEmpresa, QStringLiteral("EMPRESAS"), m_emp.IdEmpresa, 20);
    return TGuardadoAltaRapida::Guardado;
}

// Eighteen digits always fit in a signed 64-bit integer, whose maximum has nineteen. 20-12345678-6
// gives 20123456786; a text without digits gives 0, which ObtenerDatosAFIP turns down.
qint64 TAltaRapidaEmpresa::NroDocumentoPropuesto() const { return SoloNumerosEnteros(Fila.CUIT).left(18).toLongLong(); }

bool TAltaRapidaEmpresa::ObtenerDatosAFIP(qint64 NroDocumento)
{
    if (NroDocumento == 0)
        return false;
    TREmpresa r;
    QString estadoClave;
    bool hallado = false;
    // An unavailable service and a number not found both end in false, with Fila unchanged.
    if (!SiDisponible(
            QStringLiteral("Obtener datos de AFIP"),
            [&] { hallado = ProveedorImpuestos().GetDatosFromAFIP(QString::number(NroDocumento), r, estadoClave); }) ||
        !hallado)
        return false;
    // The register's answer carries only the code of the VAT condition; its name is fetched for
    // the question shown to the user.
    const QString condicion = Valor<QString>(QStringLiteral("SELECT vxtables.GetNomCondIVAGes(") +
                                             IntMySqlStr(r.CodCondIVA) + QStringLiteral(") AS Result"));
    const QString texto = QStringLiteral("Incorporar los siguientes datos :\r") + QStringLiteral("Razon Social : ") +
                          r.Nombre.str() + QStringLiteral("\r") + QStringLiteral("Direccion    : ") +
                          r.Direccion.str() + QStringLiteral(" ") + r.Localidad.str() + QStringLiteral(" ") +
                          r.Provincia.str() + QStringLiteral("\r") + QStringLiteral("Cond.IVA     : ") + condicion +
                          QStringLiteral("\r") + QStringLiteral("ESTADO       : ") + estadoClave;
    if (!m_preguntas.PedirConfirmacion(texto))
        return false;
    Fila.Nombre = r.Nombre;
    // The address fields are taken as a block or not at all, so a typed street is never mixed with
    // the register's locality or province.
    if (!r.Direccion.isEmpty()) {
        Fila.Direccion = r.Direccion;
        Fila.Localidad = r.Localidad;
        Fila.Provincia = r.Provincia;
        Fila.CodigoProvincia = r.CodigoProvincia;
        Fila.CodPostal = r.CodPostal;
    }
    Fila.CUIT = r.CUIT;
    Fila.TipoDocumento = r.TipoDocumento;
    Fila.CodCondIVA = r.CodCondIVA;
    return true;
}

TGuardadoAltaRapida TAltaRapidaEmpresa::ActualizarPadron(TPadronIB Padron, TREmpPercRet& Tasas)
{
    // Reset first, so that every early return leaves IdEmpresa at 0, the sign that there are no
    // rates.
    Tasas = TREmpPercRet{};
    if (!EsCUITValido(Fila.CUIT, false)) {
        Aviso(MsgKind::Information, kCUITNoValido);
        return TGuardadoAltaRapida::Detenido;
    }
    // Refused before Guardar runs, so this case stores no company.
    if (Fila.CodCondIVA == 1) {
        Aviso(MsgKind::Information, kConsumidorFinalExento);
        return TGuardadoAltaRapida::Detenido;
    }
    // This is a full save with its insert, so after Guardado the form must close; another call
    // would go through the insert steps again.
    const TGuardadoAltaRapida g = Guardar(false);
    // No registry call without a stored company.
    if (g != TGuardadoAltaRapida::Guardado || m_emp.IdEmpresa == 0)
        return g;
    TProveedorImpuestos& s = ProveedorImpuestos();
    const TDateTime ahora = ToTDateTime(QDateTime::currentDateTime());
    bool actualizado = false;
    SiDisponible(QStringLiteral("Actualizar"), [&] {
        // Any value other than Agip goes to the Arba call, so a further registry would need its
        // own branch.
        actualizado = Padron == TPadronIB::Agip ? s.PadronAgipGetPorcDeEmp(m_emp.IdEmpresa, ahora)
                                                : s.PadronArbaGetPorcDeEmp(m_emp.IdEmpresa, ahora);
    });
    // The rates are read back from the database, with the enum value again serving as the province
    // code.
    if (actualizado)
        GetREmpPercRet(m_emp.IdEmpresa, 2, int(Padron), Tasas);
    // The result tells how the save ended, not the registry: a stored company gives Guardado even
    // when no rates were updated.
    return g;
}

} // namespace trv
