/*
 * Runs the company search window: it turns the box used and the text typed into one SELECT, opens
 * the list, and feeds the detail, the printed report and the map from it. Buscar drives the rest:
 * it builds the SQL from the classes, zone and salesman set on the object, reopens the list, loads
 * the detail of its current row and renews the titles. ArmarReporte and ArmarMarcas work on the
 * list as last opened, so a search has to come before them. The sort order is kept between
 * searches.
 */
#include "entities/EmpresasMuestra.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"

#include <QImage>
#include <QTemporaryDir>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The list's columns; the currency's abbreviation comes from a join, not a
// routine per row.
const QStringList kColumnasLista{
    QStringLiteral("SELECT E.Id_Empresa, E.Codigo, E.Nombre, E.Cuit, E.Telefono, E.Contacto, E.Clase,"),
    QStringLiteral("       E.Direccion, E.Localidad, E.Provincia, E.CodigoVendedor AS Vendedor, E.FechaUltimaOper,"),
    QStringLiteral("       D.Abreviacion AS DivisaAbrev"),
    QStringLiteral("FROM EMPRESAS E"),
    QStringLiteral("     LEFT JOIN (SELECT Codigo, MIN(Abreviacion) AS Abreviacion FROM Divisas GROUP BY Codigo) D"),
    QStringLiteral("       ON (D.Codigo = IF(IFNULL(E.Divisa, '') = '', 'P', E.Divisa))"),
    QStringLiteral("     LEFT JOIN vxtables.Provincias P ON (P.Id_Provincia = E.CodigoProvincia)")};

// The sort key of a code: numeric codes right-aligned, so they sort by value.
const QString kOrdenCodigo = QStringLiteral(
    "ORDER BY IF(TRIM(E.Codigo) REGEXP '^[0-9]+$', LPAD(TRIM(E.Codigo), 20, ' '), E.Codigo), E.Id_Empresa");
// The id settles the order of companies with the same name, so repeated searches list them alike.
const QString kOrdenNombre = QStringLiteral("ORDER BY E.Nombre, E.Id_Empresa");

SetOfClasesEmpresas Unica(char c)
{
    // The class letter itself is the position in the set. The cast to an unsigned byte comes first
    // because a negative char would otherwise turn into a huge index.
    SetOfClasesEmpresas s;
    s.set(size_t(quint8(c)));
    return s;
}

} // namespace

// Builds the quoted pattern for a "contains" search in which the user's wildcards count as plain
// characters. The text 50%_a! becomes %50!%!_a!!%, where the mark "!" is doubled like the others.
// An empty text gives %%, which matches any value that is not NULL.
QString PatronContieneSql(const QString& texto)
{
    QString t;
    t.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return StrMySqlStr(QStringLiteral("%") + t + QStringLiteral("%")) + QStringLiteral(" ESCAPE '!'");
}

// An empty set of classes is replaced by the "all" class here and in SetClases, so m_clases always
// has a member and the IN list in SqlBusqueda is never empty. The titles start without the zone
// and salesman, since no search has applied them yet.
TMuestraEmpresas::TMuestraEmpresas(TEmpresasOrdenadasX Orden, const SetOfClasesEmpresas& Clases, bool PuedeCambiarClase)
    : m_orden(Orden), m_clases(Clases.any() ? Clases : Unica(ClaseEmpTodas)), m_puedeCambiarClase(PuedeCambiarClase)
{
    ActualizarTitulos(false);
}

TMuestraEmpresas::~TMuestraEmpresas() = default;

void TMuestraEmpresas::SetClases(const SetOfClasesEmpresas& Clases)
{
    m_clases = Clases.any() ? Clases : Unica(ClaseEmpTodas);
    ActualizarTitulos(false);
}

// The comparison is with the whole set: "all" together with another class does not count as all,
// and SqlBusqueda then filters by the letters in the set.
bool TMuestraEmpresas::SonTodasLasClases() const { return m_clases == Unica(ClaseEmpTodas); }
bool TMuestraEmpresas::EsSoloBancos() const { return m_clases == Unica(ClaseEmpBanco); }

// Names the same two filters SqlBusqueda applies, with 0 meaning no filter, so that the titles
// match the rows shown.
QString TMuestraEmpresas::SufijosFiltros() const
{
    QString s;
    if (IdZona != 0)
        s += QStringLiteral(" | Zona: (") + GetZonaCodigo(qint32(IdZona)) + QStringLiteral(") - ") +
             GetZonaDescripcion(qint32(IdZona));
    if (IdVendedor != 0)
        s += QStringLiteral(" | del Vendedor : ") + GetCodigoYNombreEmpresa(IdVendedor);
    return s;
}

void TMuestraEmpresas::ActualizarTitulos(bool conSufijos)
{
    const QString clase = GetNombreClaseEmpresa(m_clases);
    const QString sufijos = conSufijos ? SufijosFiltros() : QString();
    m_tituloGrupo = QStringLiteral("Clase de Empresa : ") + clase + sufijos;
    m_tituloReporte = QStringLiteral("Reporte de Empresas - Clase : ") + clase + sufijos;
}

QString TMuestraEmpresas::SqlBusqueda(TEditBusqueda Edit, const QString& Texto) const
{
    QStringList sql = kColumnasLista;
    QString condicion;
    switch (Edit) {
    case TEditBusqueda::Codigo:
        condicion = QStringLiteral("(E.Codigo LIKE ") + PatronContieneSql(Texto) + QStringLiteral(")");
        break;
    case TEditBusqueda::Nombre: {
        const QString p = PatronContieneSql(Texto);
        // The outer parentheses matter: the class, zone, salesman and user conditions are joined
        // with AND afterwards and would otherwise bind to the second half of the OR alone.
        condicion = QStringLiteral("((E.Nombre LIKE ") + p + QStringLiteral(")OR(E.NombreFantasia LIKE ") + p +
                    QStringLiteral("))");
        break;
    }
    case TEditBusqueda::Cuit:
        // The stored number is reduced to its digits before comparing, so 30-1234-5 is searched as
        // 3012345 however it was punctuated. IFNULL turns a missing number into an empty text,
        // which a pattern of %% still finds.
        condicion = QStringLiteral("(REGEXP_REPLACE(IFNULL(E.Cuit, ''), '[^0-9]', '') LIKE ") +
                    PatronContieneSql(SoloNumerosEnteros(Texto)) + QStringLiteral(")");
        break;
    case TEditBusqueda::Direccion:
        condicion = QStringLiteral("(E.Direccion LIKE ") + PatronContieneSql(Texto) + QStringLiteral(")");
        break;
    case TEditBusqueda::Localidad:
        condicion = QStringLiteral("(E.Localidad LIKE ") + PatronContieneSql(Texto) + QStringLiteral(")");
        break;
    case TEditBusqueda::Provincia: {
        const QString p = PatronContieneSql(Texto);
        // The province may be written in the company's own row or come from the master table
        // through CodigoProvincia, so a match in either one is enough.
        condicion = QStringLiteral("((E.Provincia LIKE ") + p + QStringLiteral(")OR(P.Provincia LIKE ") + p +
                    QStringLiteral("))");
        break;
    }
    }
    sql << QStringLiteral("WHERE ") + condicion;
    if (!SonTodasLasClases())
        sql << QStringLiteral("      AND(E.Clase IN (") + SetOfCharToStrIN(m_clases) + QStringLiteral("))");
    // EXISTS keeps one line per company, where a join would repeat a company with several matching
    // rows in Empresas_Zonas.
    if (IdZona != 0)
        sql << QStringLiteral("      AND(EXISTS(SELECT 1 FROM Empresas_Zonas Z WHERE (Z.Id_Empresa = E.Id_Empresa)"
                              "AND(Z.Id_Zona = ") +
                   N(IdZona) + QStringLiteral(")AND(Z.Estado = 20)))");
    if (IdVendedor != 0)
        sql << QStringLiteral("      AND(E.Id_Vendedor = ") + N(IdVendedor) + QStringLiteral(")");
    // The active user's filters are added to every search, whichever box was used. The prefix ties
    // their columns to the alias E, as the joined tables could hold columns of the same name.
    sql << QStringLiteral("      AND") +
               GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals{fgIdEnt, fgIdSuc, fgIdVendedor, fgEEliminado},
                                             QStringLiteral("E."));
    // A search by code or by name brings its own order, and the other boxes use the one in
    // m_orden. The method is const and works on a copy; Buscar is what stores the change. With any
    // other order value no ORDER BY is added.
    TEmpresasOrdenadasX orden = m_orden;
    if (Edit == TEditBusqueda::Codigo)
        orden = EmpOrdXCodigo;
    else if (Edit == TEditBusqueda::Nombre)
        orden = EmpOrdXNombre;
    if (orden == EmpOrdXCodigo)
        sql << kOrdenCodigo;
    else if (orden == EmpOrdXNombre)
        sql << kOrdenNombre;
    return Lineas(sql, kCRLF);
}

int TMuestraEmpresas::Buscar(TEditBusqueda Edit, const QString& Texto)
{
    const QString sql = SqlBusqueda(Edit, Texto);
    // The order of a code or name search is remembered for the later ones: after searching by
    // name, a search by locality still comes out sorted by name.
    if (Edit == TEditBusqueda::Codigo)
        m_orden = EmpOrdXCodigo;
    else if (Edit == TEditBusqueda::Nombre)
        m_orden = EmpOrdXNombre;
    MyQMuestraEmpresas.close();
    MyQMuestraEmpresas.setSql(sql);
    MyQMuestraEmpresas.open(Conexion().MyConnection);
    // The detail depends on the list's current row, so it is opened once the new list is in place.
    AbrirDetalle();
    ActualizarTitulos(true);
    return MyQMuestraEmpresas.recordCount();
}

// Gives 0 when the list is closed or has no current row, which includes a search that found
// nothing.
qint32 TMuestraEmpresas::IdEmpresaActual() const
{
    if (!MyQMuestraEmpresas.active() || MyQMuestraEmpresas.eof())
        return 0;
    return qint32(VariantAEntero(MyQMuestraEmpresas.value(QStringLiteral("Id_Empresa"))));
}

void TMuestraEmpresas::AbrirDetalle()
{
    MyQEmpresaDetalle.close();
    // The company is taken from the list's current row at this moment, so moving to another row
    // needs a new call. The grouped subquery gives one abbreviation per currency code, which keeps
    // the join from repeating the company, and a blank or NULL currency is looked up as 'P'.
    MyQEmpresaDetalle.setSql(
        Lineas({QStringLiteral("SELECT E.*, D.Abreviacion AS DivisaAbrev"), QStringLiteral("FROM EMPRESAS E"),
                QStringLiteral(
                    "     LEFT JOIN (SELECT Codigo, MIN(Abreviacion) AS Abreviacion FROM Divisas GROUP BY Codigo) D"),
                QStringLiteral("       ON (D.Codigo = IF(IFNULL(E.Divisa, '') = '', 'P', E.Divisa))"),
                QStringLiteral("WHERE (E.Id_Empresa = ") + N(IdEmpresaActual()) + QStringLiteral(")")},
               kCRLF));
    MyQEmpresaDetalle.open(Conexion().MyConnection);
}

void TMuestraEmpresas::ArmarReporte(ReporteQr& QR)
{
    // The orientation is set first because the width of the printable area, read further down,
    // depends on it.
    QR.orientacion = QPageLayout::Portrait;
    ArmarListadoQr(
        QR, m_tituloReporte,
        {ColumnaQr(QStringLiteral("Código"), QStringLiteral("Codigo"), 45),
         ColumnaQr(QStringLiteral("Razón Social"), QStringLiteral("Nombre"), 0),
         ColumnaQr(QStringLiteral("C.U.I.T."), QStringLiteral("Cuit"), 75),
         ColumnaQr(QStringLiteral("Teléfono"), QStringLiteral("Telefono"), 75),
         ColumnaQr(QStringLiteral("Vendedor"), QStringLiteral("Vendedor"), 50),
         ColumnaQr(QStringLiteral("Ult.Operación"), QStringLiteral("FechaUltimaOper"), 65,
                   QStringLiteral("dd/mm/yyyy")),
         ColumnaQr(QStringLiteral("Clase"), QStringLiteral("Clase"), 30, QString(), Qt::AlignRight | Qt::AlignVCenter)},
        &MyQMuestraEmpresas);
    // A second line per company: its address, locality and province, under
    // their own captions, above a rule.
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const FuentesQr f = FuentesListadoQr();
    // The second line is added to the bands of the listing built above, so this has to come after
    // ArmarListadoQr.
    BandaQr* cols = QR.Banda(TipoBanda::EncabezadoColumnas);
    BandaQr* det = QR.Banda(TipoBanda::Detalle);
    // The three shares, 0.45, 0.30 and 0.25, add up to the full width, and each column starts
    // where the one before it ends. With 1000 units they run from 0 to 450, 450 to 750 and 750 to
    // 1000. The loop then takes 2 units off either side as a margin.
    const struct {
        const char* titulo;
        const char* campo;
        double x;
        double w;
    } segunda[] = {{"Dirección", "Direccion", 0, ancho * 0.45},
                   {"Localidad", "Localidad", ancho * 0.45, ancho * 0.30},
                   {"Provincia", "Provincia", ancho * 0.75, ancho * 0.25}};
    for (const auto& s : segunda) {
        ElementoQr& c = cols->Etiqueta(QString::fromLatin1(s.campo) + QStringLiteral("Titulo"),
                                       QRectF(s.x + 2, 18, s.w - 4, 14), QString::fromUtf8(s.titulo));
        c.fuente = f.negrita;
        ElementoQr& d = det->Campo(QString::fromLatin1(s.campo), QRectF(s.x + 2, 16, s.w - 4, 14));
        d.fuente = f.normal;
        d.ajustarFuente = true;
    }
    // The bands grow to hold the added line: the captions end at 18 + 14 = 32 and the fields at 16
    // + 14 = 30, which leaves 2 units below each.
    cols->alto = 34;
    det->alto = 32;
    det->marcoAbajo = true;
    PreparaQR(QR);
}

// Releases the folder object, after which CarpetaMarcas returns an empty text until ArmarMarcas
// makes a new one.
void TMuestraEmpresas::BorrarMarcas() { m_carpetaMarcas.reset(); }

QString TMuestraEmpresas::CarpetaMarcas() const { return m_carpetaMarcas ? m_carpetaMarcas->Ruta() : QString(); }

void TMuestraEmpresas::ArmarMarcas(TRGoogleMapsMark& Inicio, QList<TRGoogleMapsMark>& Marcas)
{
    // Both results are emptied and the previous folder is released before anything is read, so
    // nothing of an earlier map is mixed in.
    Inicio = TRGoogleMapsMark{};
    Marcas.clear();
    BorrarMarcas();
    const TDtMod& db = Conexion();

    // The logo's pictures: a marker icon of 25 x 25 and the full image, in a
    // folder of this window alone, removed when the map is done.
    m_carpetaMarcas = CarpetaMarcasConLogo(db.MyTEntidades.value(QStringLiteral("Logo")).toByteArray(), Inicio);
    // The starting point is the active branch, with its name and address, while the web address
    // comes from the business, as the logo does. The province is stored as a code and has to be
    // turned into its name.
    Inicio.Titulo = VariantATexto(db.MyTSucursales.value(QStringLiteral("Nombre")));
    Inicio.Direccion = VariantATexto(db.MyTSucursales.value(QStringLiteral("Direccion")));
    Inicio.Localidad = VariantATexto(db.MyTSucursales.value(QStringLiteral("Localidad")));
    Inicio.Provincia = GetProvincia(quint16(VariantAEntero(db.MyTSucursales.value(QStringLiteral("CodigoProvincia")))));
    Inicio.MarkURL = VariantATexto(db.MyTEntidades.value(QStringLiteral("Web")));

    const DataCursor& q = MyQMuestraEmpresas;
    // Marks follow the order of the list and stop at kMaxMarcasMapa, so in a longer list the
    // companies at the end get none.
    for (int r = 0; r < q.recordCount() && Marcas.size() < kMaxMarcasMapa; ++r) {
        const Fila f(q.record(r));
        TRGoogleMapsMark m;
        // A company Norte with code A12 is titled "Norte (A12)". The cut comes after joining the
        // two, so a name close to 120 characters can lose part of its code.
        m.Titulo = (f.s("Nombre") + QStringLiteral(" (") + f.s("Codigo") + QStringLiteral(")")).left(120);
        m.Direccion = f.s("Direccion").left(120);
        m.Localidad = f.s("Localidad").left(60);
        m.Provincia = f.s("Provincia").left(60);
        m.Pais = QStringLiteral("Argentina");
        m.Telefono = f.s("Telefono").left(60);
        m.Vendedor = f.s("Vendedor").left(40);
        Marcas.append(m);
    }
}

} // namespace trv
