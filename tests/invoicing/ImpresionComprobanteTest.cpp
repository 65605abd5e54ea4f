// The print data of a voucher on the real server: an invoice A written by
// the work-rows routines with its calculated copies, then, case by case, a
// change to those copies and the form variables it must give.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactAux.h"
#include "invoicing/ImpresionComprobante.h"
#include "printing/BarCodes.h"
#include "printing/Formularios.h"
#include "printing/VariablesFormulario.h"
#include "FacturaDeTrabajo.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
// Used for the amounts written into the INSERT of OtrosTributos, so they reach the SQL as text and
// not in the comma form the expected print values use.
QString N(double v) { return RealMySqlStr(9, v); }

// The text of a variable's line, without the blanks of its width.
QString Var(const QString& nombre, int renglon = 1)
{
    // An unknown name gives a marker instead of a blank, so a case that expects a blank variable
    // still fails when the variable does not exist.
    TVariableFormulario v;
    if (!GetVarFormulario(nombre, v))
        return QStringLiteral("<no existe>");
    // The line number indexes ValorVar directly and the cases count from 1, up to 128. Trimming
    // takes off only the outer blanks; those inside the text still count in a comparison.
    return v.ValorVar[renglon].trimmed();
}

// The expected values rest on these fields: CUIT 30711234566 must print as 30-71123456-6, the name
// and code as "CORRALON EL PROGRESO S.A. (2)". The case "responsable inscripto" changes nothing in
// the copy and still expects its mark, so a change of customer here means a change in the table of
// cases.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    return e;
}

// An invoice A of point of sale 2 for 1,210 (two lines of 500 net at 21 %),
// generated from its work rows; its id.
qint64 FacturaGenerada()
{
    // The customer goes into the editor before its work row is inserted, and the invoice is
    // generated from that editor only after that.
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    const QString id = QString::number(ed.IdCompTmp());
    // Voucher type 12, the one the cases expect to print as "Factura A" with "Cod.001".
    QStringList sets = CabeceraVentaCorralon(12);
    // These are SQL assignments like the rest of the list, so text and dates carry their own
    // quotes.
    sets << QStringLiteral("VENCE = '2026-12-20'") << QStringLiteral("CONCEPTO = 'VENTA MOSTRADOR'");
    TRComprobante c;
    // 0 stands for a failed generation; both tests that call this stop on it with ASSERT_GT before
    // they touch any copy.
    if (!GenerarFacturaDeTrabajo(ed, sets, c))
        return 0;
    return c.IdComprobante;
}

class ImpresionComprobante : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from its own fresh company, but the cases of the table share one: they
        // are kept apart by a new invoice each, not by a new schema.
        schema = FreshCompany(QStringLiteral("imprcomp"), true);
        VaciarRUsuarios(UsuarioActivo);
        // The connection needs the schema made above, and the user and the vouchers to use are set
        // only once it is open.
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The expected texts are in this locale's form, a dot for thousands and a comma for
        // decimals, as in "1.210,00". The default locale belongs to the whole process, not just to
        // this fixture.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // Any form: the descriptions are cut to the loaded form's width.
        AbrirFrm(BuildPath(QStringLiteral("bin/recibo.frm")));
        // Warnings are gathered in place of being shown, so a case can compare the exact text. The
        // lambda holds the fixture's pointer and must not be called after the test ends.
        P.Avisar = [this](const TMensajePantalla& m) { mensajes << m.Texto; };
    }
    void TearDown() override { LiberarDataModule(); }

    QString schema;
    TPreguntasPantalla P;
    // Filled only through P.Avisar; the loop over the cases empties it before each fill.
    QStringList mensajes;
};

// The demo branch counts prices with three decimals, quantities with two.
// One case: what it changes in the copies of a fresh invoice (its id given),
// whether the fill succeeds and the variables (name, line) it must give.
struct Caso {
    // Shown by SCOPED_TRACE with each failure, the only way to tell which row of the table failed.
    const char* nombre;
    // Takes the id as text because it goes straight into SQL. It runs after the invoice is
    // generated and before the queries are opened.
    std::function<void(const QString& id)> preparar;
    // The cases are initialised by position, so the order of these members is part of the table: a
    // new member belongs at the end, with a default value.
    bool llena = true;
    // Variable name, line from 1, and the trimmed text expected there.
    QList<std::tuple<QString, int, QString>> esperado;
    // Empty means the fill must say nothing, so a successful case also fails on an unexpected
    // warning.
    QString mensaje = QString();
    TImprimeDetalleOrdenadoPor orden = TImprimeDetalleOrdenadoPor::IDOxRenglon;
};

void Calc(const QString& id, const QString& sets)
{
    // Only the calculated copy of the header changes. Both texts go in with a single arg call,
    // which replaces them in one pass, so a percent mark followed by a digit inside the
    // assignments would stay as it is.
    Exec(QStringLiteral("UPDATE ComprobantesCalc SET %1 WHERE Id_Comp = %2").arg(sets, id));
}

void OtrosTributos(const QString& id, const QList<double>& importes)
{
    // The tax id is the position plus one and the rate is fixed at 2.5 on a base of 2000, which
    // makes 50, the amount used by the case that expects "2,50% : 50,00".
    for (int k = 0; k < importes.size(); ++k)
        Exec(QStringLiteral("INSERT INTO CompCalcOtrosTributos (Id_Comp, Id_Tributo, Concepto, Porc, BaseImp, Importe) "
                            "VALUES (%1, %2, 'Percepción IIBB', 2.5, 2000, %3)")
                 .arg(id)
                 .arg(k + 1)
                 .arg(N(importes[k])));
}

// `cantidad` vehicles on the voucher's line of article code `codigo`.
void Vehiculos(const QString& id, const QString& codigo, int cantidad)
{
    QStringList filas;
    // The plate number is padded to three digits, so k = 7 gives AB007CD, CH7 and MT7. Only the
    // first vehicle has a dispatch number; the others have NULL, to cover both forms of the
    // printed text.
    for (int k = 1; k <= cantidad; ++k)
        filas << QStringLiteral("(1, 'AB%1CD', 'CH%2', 'MT%2', %3, 'ROJO')")
                     .arg(k, 3, 10, QLatin1Char('0'))
                     .arg(k)
                     .arg(k == 1 ? QStringLiteral("'26001IC04000777B'") : QStringLiteral("NULL"));
    // The link below takes every row of Vehiculos without a filter, so vehicles left by an earlier
    // case would be added to this voucher and spoil the count of lines.
    Exec(QStringLiteral("DELETE FROM Vehiculos"));
    Exec(QStringLiteral("INSERT INTO Vehiculos (Id_Entidad, Patente, NroChasis, NroMotor, DespachoMotor, Color) "
                        "VALUES ") +
         filas.join(QStringLiteral(", ")));
    // Pairs each vehicle with the line of that article. With one such line on the voucher this
    // gives exactly `cantidad` links; an article repeated on two lines would double them.
    Exec(QStringLiteral("INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, Id_CompDetalle) "
                        "SELECT V.Id_Vehiculo, %1, D.Id_CompDetalle FROM Vehiculos AS V, CompDetallesCalc AS D "
                        "WHERE D.Id_Comp = %1 AND D.CodigoArticulo = '%2' ORDER BY V.Id_Vehiculo")
             .arg(id, codigo));
}

// The text expected for vehicle k as Vehiculos() creates it; the two must change together.
QString Vehiculo(int k, const QString& despacho)
{
    // The chassis is left-aligned in 20, so CH1 is followed by 17 blanks. The dispatch goes
    // between engine and colour, and without one its label is left out too.
    return QStringLiteral("NRO.CHASIS : %1 | NRO.MOTOR : MT%2%3 | COLOR : ROJO")
        .arg(QStringLiteral("CH%1").arg(k), -20)
        .arg(k)
        .arg(despacho.isEmpty() ? QString() : QStringLiteral(" | Dpcho: ") + despacho);
}

} // namespace

TEST(ImpresionComprobanteTextos, NumerosIdYLineas)
{
    // Short numbers are filled with zeros up to eight digits; one already longer, here ten, is
    // kept whole.
    EXPECT_EQ(NroComprobanteImpreso(QStringLiteral("123")), QStringLiteral("00000123"));
    EXPECT_EQ(NroComprobanteImpreso(QStringLiteral("0001234567")), QStringLiteral("0001234567"));
    EXPECT_EQ(DigitosIdComprobante(4567), QStringLiteral("0000004567"));
    // An id of eleven digits keeps its first ten and loses the last one, so the bar code length
    // stays fixed.
    EXPECT_EQ(DigitosIdComprobante(12345678901LL), QStringLiteral("1234567890"));
    // A round trip: the digits read back from the encoded text must be those that went in, leading
    // zeros included.
    EXPECT_EQ(DigitosCode25(GZCode25(DigitosIdComprobante(4567), false)), QStringLiteral("0000004567"));
    // A carriage return with line feed is one break, not two, so no empty line appears between a
    // and b; either character alone is a break as well.
    EXPECT_EQ(LineasDeTexto(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

TEST_F(ImpresionComprobante, LasCopiasDanLasVariables)
{
    using O = TImprimeDetalleOrdenadoPor;
    const QString x = QStringLiteral("X");
    // A default QString equals an empty one in Qt, so this matches a variable that exists but
    // holds only blanks.
    const QString nada;
    // The amounts follow from the total of 1,210: cash of 1500 gives 290 change, cash of 1000
    // gives 0,00 and not a negative, and a second currency at 1100 gives 1210 / 1100 = 1,10. With
    // both copied VAT rates at zero the usual 10,50 and 21,00 are expected, and 21 % of the 1,000
    // net is the 210,00.
    const Caso casos[] = {
        {"numero de tres cifras",
         [](const QString& id) { Calc(id, QStringLiteral("Numero = '123', NroPtoVta = '0002'")); },
         true,
         {{QStringLiteral("NroComprobante"), 1, QStringLiteral("00000123")},
          {QStringLiteral("NroCompYNroPtoVta"), 1, QStringLiteral("0002-00000123")},
          {QStringLiteral("NombreComprobante"), 1, QStringLiteral("Factura A")},
          {QStringLiteral("TipoComprobante"), 1, QStringLiteral("Cod.001")},
          {QStringLiteral("ModeloComprobante"), 1, QStringLiteral("A")},
          {QStringLiteral("FechaComprobante"), 1, QStringLiteral("10/12/2026")},
          {QStringLiteral("HoraComprobante"), 1, QStringLiteral("10:30:00")},
          {QStringLiteral("NroCUITCliente"), 1, QStringLiteral("30-71123456-6")},
          {QStringLiteral("CodYNomCliente"), 1, QStringLiteral("CORRALON EL PROGRESO S.A. (2)")},
          {QStringLiteral("CodNroFEAFIP"), 1, nada},
          {QStringLiteral("CodQRAFIP"), 1, nada}}},
        {"numero de diez caracteres",
         [](const QString& id) { Calc(id, QStringLiteral("Numero = '0001234567'")); },
         true,
         {{QStringLiteral("NroComprobante"), 1, QStringLiteral("0001234567")}}},
        {"nota de tres lineas y condicion de dos",
         [](const QString& id) {
             // The breaks are real characters inside the SQL text, one of each kind, and each must
             // start a new numbered variable.
             Calc(id, QStringLiteral("Nota = 'Entregar por la tarde\r\nPortón verde\nTocar timbre', "
                                     "CondPago = 'Contado\rSin recargo'"));
         },
         true,
         {{QStringLiteral("NotaComprobante1"), 1, QStringLiteral("Entregar por la tarde")},
          {QStringLiteral("NotaComprobante2"), 1, QStringLiteral("Portón verde")},
          {QStringLiteral("NotaComprobante3"), 1, QStringLiteral("Tocar timbre")},
          {QStringLiteral("NotaComprobante4"), 1, nada},
          {QStringLiteral("CondiciondePago1"), 1, QStringLiteral("Contado")},
          {QStringLiteral("CondiciondePago2"), 1, QStringLiteral("Sin recargo")}}},
        {"documento 96 en digitos",
         [](const QString& id) { Calc(id, QStringLiteral("TipoDocEmpresa = 96, CUIT = '28.123.456'")); },
         true,
         {{QStringLiteral("NroCUITCliente"), 1, QStringLiteral("28123456")}}},
        {"consumidor final",
         [](const QString& id) { Calc(id, QStringLiteral("CodCondIVA = 1")); },
         true,
         {{QStringLiteral("CondIVACliCFinalX"), 1, x},
          {QStringLiteral("CondIVACliRespInscX"), 1, nada},
          {QStringLiteral("CondIVACliMonoX"), 1, nada},
          {QStringLiteral("CondIVACliExentoX"), 1, nada}}},
        {"responsable inscripto",
         [](const QString&) {},
         true,
         {{QStringLiteral("CondIVACliCFinalX"), 1, nada},
          {QStringLiteral("CondIVACliRespInscX"), 1, x},
          {QStringLiteral("CondIVACliMonoX"), 1, nada},
          {QStringLiteral("CondIVACliExentoX"), 1, nada},
          {QStringLiteral("LeyendaMonotributoLey27618"), 1, nada}}},
        {"monotributista",
         [](const QString& id) { Calc(id, QStringLiteral("CodCondIVA = 7")); },
         true,
         {{QStringLiteral("CondIVACliRespInscX"), 1, nada},
          {QStringLiteral("CondIVACliMonoX"), 1, x},
          {QStringLiteral("LeyendaMonotributoLey27618"), 1,
           QStringLiteral("El monto del IVA discriminado no puede computarse \rcomo crédito fiscal, Ley Nº27.618.")}}},
        {"exento",
         [](const QString& id) { Calc(id, QStringLiteral("CodCondIVA = 4")); },
         true,
         {{QStringLiteral("CondIVACliExentoX"), 1, x}, {QStringLiteral("CondIVACliRespInscX"), 1, nada}}},
        {"otros tributos 0 y 50",
         [](const QString& id) {
             // The zero amount leaves its own variables blank and does not move the second tax up
             // to the first place.
             OtrosTributos(id, {0, 50});
         },
         true,
         {{QStringLiteral("TotalPercepcion1"), 1, nada},
          {QStringLiteral("PorcPercepcion1"), 1, nada},
          {QStringLiteral("TotalPercepcion2"), 1, QStringLiteral("Percepción IIBB 2,50% : 50,00")},
          {QStringLiteral("PorcPercepcion2"), 1, QStringLiteral("2,50")}}},
        {"efectivo por debajo del total",
         [](const QString& id) { Calc(id, QStringLiteral("EfectivoRecibido = 1000")); },
         true,
         {{QStringLiteral("Vuelto"), 1, QStringLiteral("0,00")},
          {QStringLiteral("TotalComprobante"), 1, QStringLiteral("1.210,00")}}},
        {"efectivo por encima del total",
         [](const QString& id) { Calc(id, QStringLiteral("EfectivoRecibido = 1500")); },
         true,
         {{QStringLiteral("Vuelto"), 1, QStringLiteral("290,00")}}},
        {"tasas de IVA usuales sin tasas en la copia",
         [](const QString& id) { Calc(id, QStringLiteral("PorcIVA4 = 0, PorcIVA5 = 0")); },
         true,
         {{QStringLiteral("PorcentajeIVA1"), 1, QStringLiteral("10,50")},
          {QStringLiteral("PorcentajeIVA2"), 1, QStringLiteral("21,00")},
          {QStringLiteral("ImporteIVA2"), 1, QStringLiteral("210,00")}}},
        {"tasas de IVA propias del comprobante",
         [](const QString& id) { Calc(id, QStringLiteral("PorcIVA4 = 9, PorcIVA5 = 27")); },
         true,
         {{QStringLiteral("PorcentajeIVA1"), 1, QStringLiteral("9,00")},
          {QStringLiteral("PorcentajeIVA2"), 1, QStringLiteral("27,00")}}},
        {"despacho en sus columnas",
         [](const QString& id) {
             // Only the article on the second line gets a dispatch. The joined variable of the
             // first line must stay blank, without loose separators.
             Exec(QStringLiteral("UPDATE CompDetallesCalc SET DESPACHO = '26001IC04000123A', ADUANA = '001', "
                                 "ORIGEN = 'CN' WHERE Id_Comp = %1 AND CodigoArticulo = 'AMO-115'")
                      .arg(id));
         },
         true,
         {{QStringLiteral("NroDespachoRn"), 2, QStringLiteral("26001IC04000123A")},
          {QStringLiteral("AduanaDelDespachoRn"), 2, QStringLiteral("001")},
          {QStringLiteral("OrigenDespachoRn"), 2, QStringLiteral("CN")},
          {QStringLiteral("DespachoCompletoRn"), 2, QStringLiteral("26001IC04000123A - 001 - CN")},
          {QStringLiteral("DespachoCompletoRn"), 1, nada}}},
        {"dos vehiculos en la primera linea",
         [](const QString& id) { Vehiculos(id, QStringLiteral("PIN-LAT20"), 2); },
         true,
         {{QStringLiteral("CodigoArticuloRn"), 1, QStringLiteral("PIN-LAT20")},
          {QStringLiteral("DatosVehiculoRn"), 1, nada},
          {QStringLiteral("CodigoArticuloRn"), 2, nada},
          {QStringLiteral("DatosVehiculoRn"), 2, Vehiculo(1, QStringLiteral("26001IC04000777B")).trimmed()},
          {QStringLiteral("DatosVehiculoRn"), 3, Vehiculo(2, QString()).trimmed()},
          {QStringLiteral("CantidadRn"), 3, nada},
          {QStringLiteral("CodigoArticuloRn"), 4, QStringLiteral("AMO-115")}}},
        {"lote y partida de la primera linea",
         [](const QString& id) {
             // The lot row takes its line and article ids from the voucher line itself. L-2607 in
             // 8 plus "-07/27" makes 14, padded to 16, and P88 in 8 brings five more blanks: seven
             // between the two. The batch has no expiry, so none is printed after it.
             Exec(QStringLiteral("INSERT INTO CompDetalleCalcLotes (Id_Entidad, Id_Comp, Id_CompDetalle, Id_Articulo, "
                                 "Id_Lote, Lote, FVtoLote, Partida, FVtoPartida, Cantidad) SELECT 1, %1, "
                                 "Id_CompDetalle, Id_Articulo, 7, 'L-2607', '2027-07-31', 'P88', NULL, 2 "
                                 "FROM CompDetallesCalc WHERE Id_Comp = %1 AND CodigoArticulo = 'PIN-LAT20'")
                      .arg(id));
         },
         true,
         {{QStringLiteral("LoteRn"), 1, QStringLiteral("L-2607")},
          {QStringLiteral("PartidaRn"), 1, QStringLiteral("P88")},
          // Each part right-aligned in 8, with its expiry, padded to 16.
          {QStringLiteral("DatosLotesRn"), 1, QStringLiteral("L-2607-07/27       P88")},
          {QStringLiteral("DatosLotesRn"), 2, nada}}},
        {"transporte y lugar de entrega",
         [](const QString& id) {
             // The copy's own address is NULL, so the expected "Belgrano 960" cannot come from
             // that column, while locality and province must be the ones written here.
             Calc(id,
                  QStringLiteral("Id_Transporte = 21, Id_EmpLugEntrega = 2, DireccionEntrega = NULL, "
                                 "LocalidadEntrega = 'Córdoba', ProvinciaEntrega = 'Cordoba', Id_PaisEntrega = 200"));
         },
         true,
         {{QStringLiteral("CodigoTransporte"), 1, QStringLiteral("920")},
          {QStringLiteral("NombreTransporte"), 1, QStringLiteral("TRANSPORTE SIERRAS CHICAS S.R.L.")},
          {QStringLiteral("NroCUITTransporte"), 1, QStringLiteral("30-71122334-3")},
          {QStringLiteral("CondIVATransporte"), 1, QStringLiteral("R")},
          {QStringLiteral("LugarDeEntregaCodigo"), 1, QStringLiteral("OB1")},
          {QStringLiteral("LugarDeEntregaDireccion"), 1, QStringLiteral("Belgrano 960")},
          {QStringLiteral("LugarDeEntregaLocProv"), 1, QStringLiteral("Córdoba - Cordoba")},
          {QStringLiteral("LugarDeEntregaHorario"), 1, QStringLiteral("Lun a Vie 7 a 12")}}},
        {"segunda divisa",
         [](const QString& id) { Calc(id, QStringLiteral("DivisaEq = 'D', CotizacionDivisaEq = 1100")); },
         true,
         {{QStringLiteral("AbrevSegundaDivisa"), 1, GetDivisaAbrev('D')},
          {QStringLiteral("ValorSegundaDivisa "), 1, QStringLiteral("1.100,0000")},
          {QStringLiteral("TotalEquivSegundaDivisa"), 1, QStringLiteral("1,10")}}},
        {"lineas por codigo",
         [](const QString&) {},
         true,
         {{QStringLiteral("CodigoArticuloRn"), 1, QStringLiteral("AMO-115")},
          {QStringLiteral("DescripcionRn"), 1, QStringLiteral("AMOLADORA ANGULAR")},
          {QStringLiteral("CodigoArticuloRn"), 2, QStringLiteral("PIN-LAT20")},
          {QStringLiteral("CantidadRn"), 2, QStringLiteral("2,00")},
          {QStringLiteral("ImporteTotalRn"), 2, QStringLiteral("500,000")}},
         QString(),
         O::IDOxCodigo},
        {"127 vehiculos y su linea caben",
         [](const QString& id) {
             // State 22 keeps the second article out of the print, leaving one line: with its 127
             // vehicles that is 128 lines, the last ones that fit.
             Exec(QStringLiteral("UPDATE CompDetallesCalc SET Estado = 22 WHERE Id_Comp = %1 AND "
                                 "CodigoArticulo = 'AMO-115'")
                      .arg(id));
             Vehiculos(id, QStringLiteral("PIN-LAT20"), 127);
         },
         true,
         {{QStringLiteral("DatosVehiculoRn"), 128, Vehiculo(127, QString()).trimmed()}}},
        {"128 vehiculos y su linea no caben",
         [](const QString& id) {
             Exec(QStringLiteral("UPDATE CompDetallesCalc SET Estado = 22 WHERE Id_Comp = %1 AND "
                                 "CodigoArticulo = 'AMO-115'")
                      .arg(id));
             // One vehicle more makes 129 lines, the count the message must give. Even the
             // issuer's name is expected blank: the refusal comes before any variable is filled.
             Vehiculos(id, QStringLiteral("PIN-LAT20"), 128);
         },
         false,
         {{QStringLiteral("CodigoArticuloRn"), 1, nada}, {QStringLiteral("NombreEmisor"), 1, nada}},
         TextoDemasiadosRenglonesComprobante(129)},
        {"sin lineas",
         [](const QString& id) {
             // Here both lines are left out. Unlike the refusal by count, the header variables are
             // expected to be filled already, and only the totals stay blank.
             Exec(QStringLiteral("UPDATE CompDetallesCalc SET Estado = 22 WHERE Id_Comp = %1").arg(id));
         },
         false,
         {{QStringLiteral("NombreComprobante"), 1, QStringLiteral("Factura A")},
          {QStringLiteral("CodigoCliente"), 1, QStringLiteral("2")},
          {QStringLiteral("TotalComprobante"), 1, nada}},
         kErrSinDetalle},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 id = FacturaGenerada();
        // An ASSERT leaves the whole test, so the remaining cases are not run; the EXPECT checks
        // below let them go on.
        ASSERT_GT(id, 0);
        c.preparar(QString::number(id));
        // Emptied after the preparation, so what is compared comes only from opening the queries
        // and filling the variables.
        mensajes.clear();
        // Opening must succeed even in the cases that end badly: there the failure has to come
        // from the fill.
        ASSERT_TRUE(AbrirQuerysCalc(id, c.orden));
        EXPECT_EQ(CargarVarsFormulario(P), c.llena);
        // Joined into one text, so a second warning also breaks the comparison.
        EXPECT_EQ(mensajes.join(QStringLiteral(" / ")), c.mensaje);
        for (const auto& [var, renglon, valor] : c.esperado)
            EXPECT_EQ(Var(var, renglon), valor) << var.toStdString() << " " << renglon;
        // Checked here and not in the table because each invoice has its own id, and only when the
        // fill was completed.
        if (c.llena) {
            EXPECT_EQ(Var(QStringLiteral("CodBarrasIdComp")), GZCode25(DigitosIdComprobante(id), false));
        }
    }
}

TEST_F(ImpresionComprobante, SinCopiaNoAbre)
{
    // An id of 0 belongs to no voucher; the second half of the test covers an invoice that was
    // generated but has lost its header copy.
    EXPECT_FALSE(AbrirQuerysCalc(0, TImprimeDetalleOrdenadoPor::IDOxRenglon));
    const qint64 id = FacturaGenerada();
    // Without this stop a failed generation would give 0, and the last check would pass for the
    // wrong reason.
    ASSERT_GT(id, 0);
    Exec(QStringLiteral("DELETE FROM ComprobantesCalc WHERE Id_Comp = %1").arg(id));
    EXPECT_FALSE(AbrirQuerysCalc(id, TImprimeDetalleOrdenadoPor::IDOxRenglon));
}
