/*
 * Lays out and prints the card of one company. Preparar reads the company row and its optional
 * auxiliary row into two cursors, builds the bands on QR and installs the body callback. Nothing
 * is chosen or filled at that point: when the report runs, the callback picks the bands from the
 * auxiliary row and each band copies its values from its cursor. The object must therefore outlive
 * the printing, with both cursors still on their rows, and Preparar must have returned true first.
 */
#include "entities/FichaEmpresa.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/Decimal.h"

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Rows of a band: caption at the left, value beside it.
constexpr double kAltoFila = 16;
// The value label starts 6 units after the caption, at 196, and takes the rest of the width.
constexpr double kAnchoTitulo = 190;

// One line of a band. The list of fields must not be empty, because its first name also names both
// labels of the line.
struct Fila {
    const char* titulo;
    // Fields of the band's query, joined by a blank; a text field is shown
    // as it stands, a date as dd/mm/yyyy, an amount with two decimals.
    QStringList campos;
};

// The format follows the type the driver delivers, not the column: a number that arrives as text
// takes the default branch and prints as it came, trimmed. NULL prints as nothing, and a date with
// time loses its time of day.
QString TextoValor(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: return VariantAQDate(v).toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
    default: return VariantATexto(v).trimmed();
    }
}

// A band of captions and values (framed at its top with `marco`); the value
// labels are named "QRDBText" and the first field, and filled from `datos`
// before each print.
BandaQr* BandaDeFilas(ReporteQr& QR, double ancho, bool marco, const QList<Fila>& filas, const DataCursor* datos)
{
    const FuentesQr f = FuentesListadoQr();
    // The height is the top gap plus 16 per row plus 4 below. A framed band of 7 rows takes 8 +
    // 112 + 4 = 124, an unframed one of 12 rows 4 + 192 + 4 = 200.
    const double arriba = marco ? 8 : 4;
    BandaQr* b = QR.AgregarBanda(TipoBanda::Grupo, arriba + kAltoFila * double(filas.size()) + 4);
    b->marcoArriba = marco;
    double y = arriba;
    for (const Fila& fila : filas) {
        b->Etiqueta(QStringLiteral("QRLbl") + fila.campos.first(), QRectF(0, y, kAnchoTitulo, kAltoFila - 2),
                    QString::fromUtf8(fila.titulo))
            .fuente = f.negrita;
        ElementoQr& v = b->Etiqueta(QStringLiteral("QRDBText") + fila.campos.first(),
                                    QRectF(kAnchoTitulo + 6, y, ancho - kAnchoTitulo - 6, kAltoFila - 2), QString());
        v.fuente = f.normal;
        v.ajustarFuente = true;
        y += kAltoFila;
    }
    // The rows are captured by value, since the list passed in is a temporary that ends with the
    // call. The cursor is captured as a pointer, so it must still exist when the band prints.
    b->AntesDeImprimir = [filas, datos](BandaQr& banda, bool&) {
        for (const Fila& fila : filas) {
            // Each field adds a part even when it is empty, so the blanks between parts stay: "A",
            // an empty field and "C" print with two blanks between them. Without a current row all
            // parts are empty. SetTexto finds the label by name, which is why the first fields
            // within a band must differ.
            QStringList partes;
            for (const QString& c : fila.campos)
                partes << (datos && datos->current() ? TextoValor(datos->value(c)) : QString());
            banda.SetTexto(QStringLiteral("QRDBText") + fila.campos.first(), partes.join(QLatin1Char(' ')));
        }
    };
    return b;
}

} // namespace

// Both cursors start without SQL; Preparar sets it and opens them for the company asked for.
TFichaEmpresa::TFichaEmpresa() : MyQEmpresa(QString()), MyQEmpAux(QString()) {}

// Gives empty text when there is no auxiliary row, which makes the four band rules below answer
// false without a check of their own. Trimming makes a field of blanks count as empty.
QString TFichaEmpresa::Aux(const char* campo) const
{
    if (!MyQEmpAux.current())
        return QString();
    return VariantATexto(MyQEmpAux.value(QLatin1String(campo))).trimmed();
}

// One of these three fields is enough. The birth dates and the nationality do not count, so a row
// that holds only those prints no personal band.
bool TFichaEmpresa::ImprimeDatosPersonales() const
{
    return !Aux("EstadoCivil").isEmpty() || !Aux("NombrePaterno").isEmpty() || !Aux("NombreMaterno").isEmpty();
}

bool TFichaEmpresa::ImprimeSituacionLaboral() const { return !Aux("LaboralSituacion").isEmpty(); }

// The comparison is exact, accents and capitals included, so the constant must stay equal to the
// stored text. A different situation prints its own line but neither detail band, and at most one
// of the two detail bands can print.
bool TFichaEmpresa::ImprimeDatosLaborales() const { return Aux("LaboralSituacion") == kSituacionDependencia; }

bool TFichaEmpresa::ImprimeDatosAutonomo() const { return Aux("LaboralSituacion") == kSituacionAutonomo; }

bool TFichaEmpresa::Preparar(qint32 IdEmp, bool ImprimeFirmaYAclaracion)
{
    if (IdEmp == 0)
        return false;
    // Kept in a member because the body callback reads it at print time, after this call has
    // ended.
    m_firma = ImprimeFirmaYAclaracion;
    const QString id = N(IdEmp);
    MyQEmpresa.close();
    // The functions add the text columns Categoria, CondIVA and ClaseDescrip to those of the
    // table. The company band asks for them by these aliases, so a renamed alias must be changed
    // there too.
    MyQEmpresa.setSql(
        Lineas({QStringLiteral("SELECT *, "), QStringLiteral("       GetCategoriaEmpresa(Id_Categoria)AS Categoria,"),
                QStringLiteral("       vxtables.GetNomCondIVAGes(CodCondIVA)AS CondIVA,"),
                QStringLiteral("       GetClaseEmpresa(Clase, Id_Entidad)AS ClaseDescrip"),
                QStringLiteral("FROM EMPRESAS"), QStringLiteral("WHERE (Id_Empresa = ") + id + ")"},
               kCRLF));
    MyQEmpresa.open(Conexion().MyConnection);
    // A company that is not found returns here, before the auxiliary cursor and the report are
    // touched; both keep what they held.
    if (!MyQEmpresa.first())
        return false;
    MyQEmpAux.close();
    // IF turns the flag into SI or NO, and a NULL flag becomes NO, because NULL does not count as
    // true.
    MyQEmpAux.setSql(
        Lineas({QStringLiteral("SELECT *,"), QStringLiteral("       vxtables.GetPais(IdNacionalidad)AS Nac,"),
                QStringLiteral("       IF(LaboralOtrosIngPermanente, 'SI', 'NO')AS LaboralOtrosIngPermanenteStr,"),
                QStringLiteral("       vxtables.GetNomCondIVAGes(LaboralAutoCodCondIVA)AS CondIVAAutonomo"),
                QStringLiteral("FROM EmpresasAux"), QStringLiteral("WHERE (Id_Emp = ") + id + ")"},
               kCRLF));
    MyQEmpAux.open(Conexion().MyConnection);
    // The result is not checked because the auxiliary row is optional: without it the card has
    // just the company band and, when asked for, the signature.
    MyQEmpAux.first();

    QR.titulo = QStringLiteral("Histórico de Personas");
    QR.tamanoPagina = QPageSize(QPageSize::A4);
    QR.orientacion = QPageLayout::Portrait;
    PreparaQR(QR);
    // Taken after the page size, the orientation and PreparaQR, since the printable width depends
    // on the page set up by then. Every band below is laid out on this width.
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const FuentesQr f = FuentesListadoQr();

    // The title text is fixed here, unlike the band values, which are read at each print. Code 15
    // and name X give "Datos de 15 - X".
    BandaQr* titulo = QR.AgregarBanda(TipoBanda::Titulo, 34);
    titulo
        ->Etiqueta(QStringLiteral("QRLblTitulo"), QRectF(0, 4, ancho, 20),
                   QStringLiteral("Datos de ") + VariantATexto(MyQEmpresa.value(QStringLiteral("Codigo"))).trimmed() +
                       QStringLiteral(" - ") + VariantATexto(MyQEmpresa.value(QStringLiteral("Nombre"))).trimmed(),
                   Qt::AlignCenter)
        .fuente = f.grande;
    ElementoQr regla;
    regla.tipo = ElementoQr::Linea;
    regla.nombre = QStringLiteral("QRShapeTitulo");
    regla.rect = QRectF(0, 28, ancho, 1);
    titulo->Agregar(regla);

    BandaQr* encabezado = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 20);
    ElementoQr fecha;
    fecha.tipo = ElementoQr::FechaImpresion;
    fecha.nombre = QStringLiteral("QRSysDataFecha");
    fecha.texto = kPrefijoFecha;
    fecha.rect = QRectF(0, 2, 200, 14);
    fecha.fuente = f.normal;
    encabezado->Agregar(fecha);

    // Each entry is a caption and its fields, which must be columns or aliases of the company
    // query. Address and telephone gather three fields on one line.
    BandaQr* empresa = BandaDeFilas(QR, ancho, false,
                                    {{"Razón Social / Nombre :", {"Nombre"}},
                                     {"Condición IVA :", {"CondIVA"}},
                                     {"Tipo Doc. y Nro. :", {"CUIT"}},
                                     {"Fecha de Alta :", {"FechaCreacion"}},
                                     {"Categoría :", {"Categoria"}},
                                     {"Domicilio :", {"Direccion", "Localidad", "Provincia"}},
                                     {"Telefenos :", {"Telefono", "Telefono2", "Telefono3"}},
                                     {"E-Mail :", {"Email"}},
                                     {"Fecha Ult.Mov. :", {"FechaUltimaOper"}},
                                     {"Contacto :", {"Contacto", "Contacto2"}},
                                     {"Cuenta Bancaria :", {"CuentaBancaria"}},
                                     {"Clase :", {"ClaseDescrip"}}},
                                    &MyQEmpresa);
    // From here the values come from the auxiliary cursor; Nac is an alias of its query.
    BandaQr* personales = BandaDeFilas(QR, ancho, true,
                                       {{"Fecha de Nacimiento :", {"FNacimiento"}},
                                        {"Nacionalidad :", {"Nac"}},
                                        {"Nombre Materno :", {"NombreMaterno"}},
                                        {"Fecha de Nacimiento Materno :", {"FNacimientoMaterno"}},
                                        {"Nombre Paterno :", {"NombrePaterno"}},
                                        {"Fecha de Nacimiento Paterno :", {"FNacimientoPaterno"}},
                                        {"Estado Civil :", {"EstadoCivil"}}},
                                       &MyQEmpAux);
    BandaQr* situacion = BandaDeFilas(QR, ancho, true, {{"Situación Laboral :", {"LaboralSituacion"}}}, &MyQEmpAux);
    // Unframed, so it reads on from the situation line above it. That line is always there, since
    // the rule for this band needs a situation that is not empty.
    BandaQr* laborales =
        BandaDeFilas(QR, ancho, false,
                     {{"Modo de contratación :", {"LaboralModoContrat"}},
                      {"Compania :", {"LaboralCompania"}},
                      {"Categoria :", {"LaboralCategoria"}},
                      {"Dirección :", {"LaboralDireccion", "LaboralProvincia", "LaboralLocalidad"}},
                      {"CUIT Compania :", {"LaboralCompaniaCUIT"}},
                      {"Nro. Legajo :", {"LaboralNroLegajo"}},
                      {"Fecha de Ingreso :", {"LaboralFIngreso"}},
                      {"Antigüedad :", {"LaboralAntiguedad"}},
                      {"Remuneración Total :", {"LaboralRemuTotal"}},
                      {"Remuneración Neta :", {"LaboralRemuNeta"}},
                      {"Nro. CUIL :", {"LaboralCUIL"}},
                      {"Otros Ingresos permanentes :", {"LaboralOtrosIngPermanenteStr"}},
                      {"Otros Ingresos :", {"LaboralOtrosIngresos"}},
                      {"Domicilio donde trabaja :",
                       {"LaboralDomicilioLaboral", "LaboralProvinciaLaboral", "LaboralLocalidadLaboral"}},
                      {"Telefeno :", {"LaboralTelefonoLaboral"}},
                      {"Cod.Postal :", {"LaboralCodPostalLaboral"}}},
                     &MyQEmpAux);
    BandaQr* autonomo = BandaDeFilas(QR, ancho, false,
                                     {{"Condición IVA :", {"CondIVAAutonomo"}},
                                      {"Tipo de Actividad :", {"LaboralAutoTipoActividad"}},
                                      {"Establecido desde :", {"LaboralAutoInicAct"}},
                                      {"Ramo o Profesión :", {"LaboralAutoRamoProf"}},
                                      {"Ingreso Mensual :", {"LaboralAutoIngresoMensual"}}},
                                     &MyQEmpAux);
    // The dotted line at 50 leaves blank room above it to sign. The caption uses the same left
    // edge and width, so it is centred under the dots, and it ends at 80, inside the 90 of the
    // band.
    BandaQr* firma = QR.AgregarBanda(TipoBanda::Grupo, 90);
    ElementoQr punteada;
    punteada.nombre = QStringLiteral("QRLblPunteada");
    punteada.rect = QRectF(ancho - 260, 50, 240, 14);
    punteada.texto = QString(60, QLatin1Char('.'));
    punteada.alineacion = Qt::AlignCenter;
    punteada.fuente = f.normal;
    firma->Agregar(punteada);
    firma
        ->Etiqueta(QStringLiteral("QRLblFirma"), QRectF(ancho - 260, 66, 240, 14), QStringLiteral("Firma y Aclaración"),
                   Qt::AlignCenter)
        .fuente = f.negrita;

    // The order of the calls is the order on paper. The rules run here, at print time, against the
    // auxiliary row current at that moment. The callback holds this object and the band pointers,
    // so the bands must not be removed from QR while it is in use.
    QR.cuerpo = [this, empresa, personales, situacion, laborales, autonomo, firma](ImpresorQr& imp) {
        imp.Imprimir(*empresa);
        if (ImprimeDatosPersonales())
            imp.Imprimir(*personales);
        if (ImprimeSituacionLaboral())
            imp.Imprimir(*situacion);
        if (ImprimeDatosLaborales())
            imp.Imprimir(*laborales);
        if (ImprimeDatosAutonomo())
            imp.Imprimir(*autonomo);
        if (m_firma)
            imp.Imprimir(*firma);
    };
    return true;
}

} // namespace trv
