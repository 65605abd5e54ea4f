// The VAT-book voucher form's amounts, taxes and lines on the demo month,
// against the window's own work tables: the totals assistant, new and
// removed VAT rates, perceptions and non-taxed concepts, new, edited and
// removed lines with keys of their own, and what the save and the cancel
// leave in the stored voucher.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "taxexports/ComprobanteDetalleLinea.h"
#include "taxexports/ComprobantesABMLIva.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace trv;
using namespace trv::test;

namespace {

// Purchase invoice A of PINTURERIAS DEL LITORAL: rate 21 % on 8200 and a
// gross-income perception of Santa Fe (246).
constexpr qint32 kCompra = 33;
// Sales invoice B of 114950.
constexpr qint32 kVentaB = 3;

// The user's answers, in order, and what was told.
struct Guion {
    // An empty queue also counts as a cancel. A dialog that the form reopens after refusing an
    // answer therefore ends once the script runs out, instead of looping.
    std::deque<std::optional<double>> importes; // nullopt: cancel
    std::deque<std::optional<quint8>> tasas;
    std::deque<std::optional<TROtrosTributos>> tributos;
    std::deque<std::optional<TRCompDetalle>> lineas;
    std::deque<std::optional<qint32>> articulos;
    bool confirma = true;
    QStringList dicho;                // "info: ...", "error: ...", "pregunta: ..."
    QList<double> importesPropuestos; // the amounts the dialogs opened on
    // Titles of the amount and line dialogs in the order they opened; a repeated title shows that
    // the form asked again.
    QStringList titulos;

    // The callbacks hold a pointer to this object, so the script has to outlive the returned set
    // and must not be moved meanwhile. The tests pass the set straight into the call under test.
    TPreguntasABMLIva Preguntas()
    {
        TPreguntasABMLIva p;
        p.Informar = [this](const QString& t) { dicho << QStringLiteral("info: ") + t; };
        p.Error = [this](const QString& t) { dicho << QStringLiteral("error: ") + t; };
        p.Confirmar = [this](const QString& t) {
            dicho << QStringLiteral("pregunta: ") + t;
            return confirma;
        };
        // Title and proposed amount are noted before the answer is looked at, so a test can check
        // what the form proposed even when the dialog is then cancelled. On a cancel the amount is
        // left as it came.
        p.PedirImporte = [this](const QString& titulo, double& v) {
            titulos << titulo;
            importesPropuestos << v;
            if (importes.empty())
                return false;
            const std::optional<double> r = importes.front();
            importes.pop_front();
            if (r)
                v = *r;
            return r.has_value();
        };
        p.ElegirTasaIVA = [this](const QString&, quint8& id) {
            // The form has to open the rate dialog with rate 5 preselected, whatever the script
            // then chooses.
            EXPECT_EQ(id, 5);
            if (tasas.empty() || !tasas.front()) {
                if (!tasas.empty())
                    tasas.pop_front();
                return false;
            }
            id = *tasas.front();
            tasas.pop_front();
            return true;
        };
        const auto tributo = [this](TROtrosTributos& ot) {
            if (tributos.empty() || !tributos.front()) {
                if (!tributos.empty())
                    tributos.pop_front();
                return false;
            }
            // The taxable base is worked out by the form before it opens the dialog. The scripted
            // record does not carry one, so the form's value is saved and put back over the copy.
            const double base = ot.BaseImp;
            ot = *tributos.front();
            ot.BaseImp = base;
            tributos.pop_front();
            return true;
        };
        p.PedirPercepcion = tributo;
        p.PedirConcepto = tributo;
        p.PedirLinea = [this](const QString& titulo, quint8 tipoPrecio, TRCompDetalle& cd) {
            titulos << titulo;
            EXPECT_EQ(tipoPrecio, 2);
            if (lineas.empty() || !lineas.front()) {
                if (!lineas.empty())
                    lineas.pop_front();
                return false;
            }
            // Five fields are copied one by one, leaving what the form put in the record from the
            // header (company, type, state) as it was. The reference points into the queue, so the
            // entry is removed after its last use.
            const TRCompDetalle& r = *lineas.front();
            cd.IdArticulo = r.IdArticulo;
            cd.CodigoArticulo = r.CodigoArticulo;
            cd.DescripcionArticulo = r.DescripcionArticulo;
            cd.Cantidad = r.Cantidad;
            cd.Precio = r.Precio;
            lineas.pop_front();
            return true;
        };
        p.ElegirArticulo = [this](qint32& id) {
            if (articulos.empty() || !articulos.front())
                return false;
            id = *articulos.front();
            articulos.pop_front();
            return true;
        };
        return p;
    }
};

// Leaves out the voucher, company, date and base, which the form has to supply; the tests check
// that it does.
TROtrosTributos Tributo(quint8 tributo, quint8 prov, const char* concepto, double importe)
{
    TROtrosTributos ot;
    ot.IdTipoAnticipoTributo = 1;
    ot.IdTributo = tributo;
    ot.IdGrupoAFIP = 2;
    ot.IdProv = prov;
    ot.Concepto = QString::fromUtf8(concepto);
    ot.Importe = importe;
    return ot;
}

// The description is built from the code and differs from the stored article's, so a test can tell
// whether a description came from the dialog or from the article table.
TRCompDetalle Linea(qint32 idArt, const char* codigo, double cantidad, double precio)
{
    TRCompDetalle cd;
    cd.IdArticulo = idArt;
    cd.CodigoArticulo = QString::fromLatin1(codigo);
    cd.DescripcionArticulo = QStringLiteral("Artículo ") + QString::fromLatin1(codigo);
    cd.Cantidad = cantidad;
    cd.Precio = precio;
    return cd;
}

// The company is created once and shared by the whole suite. Most tests stay in the form's work
// tables; the one that saves compares row counts taken before and after instead of fixed numbers.
class ComprobantesABMLIvaImportesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("abmlivaimp"), true));
        AdminSql(*schema, QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0"));
        // Price type 2 reads the second sale price.
        AdminSql(*schema,
                 QStringLiteral("UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta2' WHERE TIPO = 2"));
        // Articles of the line dialog: fully taxed, half taxed, deactivated.
        AdminSql(
            *schema,
            QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, "
                           "TipoArticulo, Rubro, Id_TasaIVA, PorcentajeAlicuotaIVA, GravadoIVA, Divisa, "
                           "CostoUltimaCompra, PrecioVenta2, Peso, Estado) VALUES "
                           "(100, 1, 'PIN-20L', 'PINTURA-LATEX-20L', 'Pintura látex blanca 20 l', 1, 2, 5, 21, 100, "
                           "'P', 41000, 10, 22.5, 20), "
                           "(101, 1, 'SER-MIX', 'SERVICIO-MIXTO', 'Servicio de colocación', 2, 3, 5, 21, 50, 'P', 0, "
                           "100, 0, 20), "
                           "(102, 1, 'PIN-VIE', 'PINTURA-VIEJA-4L', 'Pintura discontinuada 4 l', 1, 2, 5, 21, 100, "
                           "'P', 9000, 12, 4, 21)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is global and outlives a test, so it is emptied before connecting and
        // loaded again once the connection is there.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static qint64 Entero(const QString& sql) { return Valor<qint64>(sql); }
    static QString Texto(const QString& sql) { return Valor<QString>(sql); }
    // Edit mode with the voucher's rates removed and the subtotal given.
    static void SinTasas(TComprobanteABMLIva& m, double subtotal)
    {
        // Rates are taken off without the confirmation that EliminarTasaIVA asks for. The subtotal
        // is set after the removals, so it is the value the test goes on with.
        for (const TFilaTasaABMLIva& t : m.TasasIVA())
            m.QuitarTasaIVA(t.IdCompTasasIVA);
        m.CambiarCab().SubTotal = subtotal;
    }
    static inline QString* schema = nullptr;
};

} // namespace

// In a letter B voucher the total already includes the VAT, so the assistant works backwards: 121
// / 1.21 = 100 of net and 21 of VAT. The subtotal starts at 0 to show that it is derived and not
// read.
TEST_F(ComprobantesABMLIvaImportesTest, LetterBSaleWithoutRatesGetsRateFiveFromItsTotal)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kVentaB));
    m.Editar();
    SinTasas(m, 0);
    m.CambiarCab().Total = 121;
    Guion g;
    ASSERT_TRUE(m.ChkAsistente(g.Preguntas()));
    EXPECT_TRUE(g.dicho.isEmpty());
    EXPECT_DOUBLE_EQ(m.Cab().SubTotal, 100);
    ASSERT_EQ(m.TasasIVA().size(), 1);
    EXPECT_EQ(m.TasasIVA().first().IdTasaIVA, 5);
    EXPECT_DOUBLE_EQ(m.TasasIVA().first().BaseImp, 100);
    EXPECT_DOUBLE_EQ(m.TasasIVA().first().ImporteIVA, 21);
    EXPECT_DOUBLE_EQ(m.Cab().NetoGravado, 100);
    EXPECT_DOUBLE_EQ(m.Cab().NetoNoGravado, 0);
    EXPECT_DOUBLE_EQ(m.Cab().IVA, 21);
    EXPECT_DOUBLE_EQ(m.Cab().Total, 121);
    EXPECT_TRUE(m.Modificado());
}

TEST_F(ComprobantesABMLIvaImportesTest, AssistantNeedsItsAmountAndRecomputesNothingWhenOff)
{
    struct Caso {
        qint32 id;
        bool asistente;
        double subtotal, total;
        bool ok;
        const char* dicho;
        TCampoABMLIva foco;
    };
    // The purchase is calculated from its subtotal, so a total of 500 does not help it; the B sale
    // is calculated from its total, so a subtotal of 100 does not help it either. With the
    // assistant off, both may be zero and the check passes.
    const Caso casos[] = {
        {kCompra, true, 0, 500, false, "info: Debe completar el SubTotal.", TCampoABMLIva::SubTotal},
        {kVentaB, true, 100, 0, false, "info: Debe completar el Total.", TCampoABMLIva::Total},
        {kCompra, false, 0, 0, true, "", TCampoABMLIva::Ninguno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        TComprobanteABMLIva m(0);
        ASSERT_TRUE(m.Abrir(c.id));
        m.Editar();
        m.SetAsistente(c.asistente);
        m.CambiarCab().SubTotal = c.subtotal;
        m.CambiarCab().Total = c.total;
        // Kept to prove that a refused or switched-off check leaves the header's net as it was.
        const double gravado = m.Cab().NetoGravado;
        Guion g;
        EXPECT_EQ(m.ChkAsistente(g.Preguntas()), c.ok);
        EXPECT_EQ(g.dicho.join(QLatin1Char('|')), QString::fromUtf8(c.dicho));
        EXPECT_EQ(m.TomarFoco(), c.foco);
        // The field to focus is handed over once; asking again gives none, so a later check cannot
        // move the focus by mistake.
        EXPECT_EQ(m.TomarFoco(), TCampoABMLIva::Ninguno);
        EXPECT_DOUBLE_EQ(m.Cab().NetoGravado, gravado); // nothing recomputed
        EXPECT_DOUBLE_EQ(m.Cab().Total, c.total);
    }
}

TEST_F(ComprobantesABMLIvaImportesTest, NewRateProposesTheRemainingNetOrTellsItIsAllTaxed)
{
    struct Caso {
        double cubierto;
        const char* dicho;
        QList<double> propuesto;
    };
    // The subtotal is 100. With 99.60 covered, the 0.40 left counts as rounding and no dialog
    // opens; with 99.40 covered, the 0.60 left is proposed. The limit lies between the two.
    const Caso casos[] = {
        {99.60, "info: La alicuotas existentes, ya gravan al comprobante en su totalidad.", {}},
        {99.40, "", {0.60}},
        {0, "", {100}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cubierto);
        TComprobanteABMLIva m(0);
        ASSERT_TRUE(m.Abrir(kCompra));
        m.Editar();
        SinTasas(m, 100);
        if (c.cubierto != 0) {
            // The covering rate is put in directly with zero VAT, since just its net matters for
            // what remains.
            ASSERT_TRUE(m.InsAlicuotaIVA(5, c.cubierto, 0, nullptr));
        }
        Guion g; // the net dialog is cancelled
        m.NuevaTasaIVA(g.Preguntas());
        EXPECT_EQ(g.dicho.join(QLatin1Char('|')), QString::fromUtf8(c.dicho));
        ASSERT_EQ(g.importesPropuestos.size(), c.propuesto.size());
        // Compared with a tolerance because 100 - 99.40 is not exactly 0.60 in binary.
        for (int i = 0; i < c.propuesto.size(); ++i)
            EXPECT_NEAR(g.importesPropuestos[i], c.propuesto[i], 1e-9);
        EXPECT_EQ(m.TasasIVA().size(), c.cubierto != 0 ? 1 : 0);
    }
}

TEST_F(ComprobantesABMLIvaImportesTest, NewRateRefusesTooMuchNetAndARateAlreadyPresent)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    m.Editar();
    SinTasas(m, 100);
    Guion g;
    // 150 is more than the subtotal; then 50 at 10.5 %, its VAT accepted.
    g.importes = {150.0, 50.0, 5.25};
    // One rate answer is enough: the 150 is refused before the rate dialog opens, so the queue is
    // first used for the 50.
    g.tasas = {quint8(4)};
    m.NuevaTasaIVA(g.Preguntas());
    EXPECT_EQ(g.dicho, QStringList{QStringLiteral("info: ") + kGravadoSuperaSubtotal});
    EXPECT_EQ(g.titulos, (QStringList{kIndiqueNetoGravado, kIndiqueNetoGravado, kImporteDeIVA}));
    // After a net that is too high, the dialog opens again on the remaining 100, not on the
    // refused 150.
    EXPECT_NEAR(g.importesPropuestos[1], 100, 1e-9);
    EXPECT_NEAR(g.importesPropuestos[2], 5.25, 1e-9); // 10.5 % of 50
    ASSERT_EQ(m.TasasIVA().size(), 1);
    EXPECT_EQ(m.TasasIVA().first().IdTasaIVA, 4);
    // The assistant ran: 50 taxed, 50 not, the voucher's perception of 246.
    EXPECT_DOUBLE_EQ(m.Cab().NetoGravado, 50);
    // With the stored perception the total is 50 + 50 + 5.25 + 246 = 351.25.
    EXPECT_DOUBLE_EQ(m.Cab().NetoNoGravado, 50);
    EXPECT_DOUBLE_EQ(m.Cab().IVA, 5.25);
    EXPECT_DOUBLE_EQ(m.Cab().Total, 351.25);

    // The same rate again: told, and the net asked again (then cancelled).
    Guion g2;
    g2.importes = {20.0};
    g2.tasas = {quint8(4)};
    m.NuevaTasaIVA(g2.Preguntas());
    EXPECT_EQ(g2.dicho, QStringList{QStringLiteral("info: ") + kAlicuotaYaAsignada});
    EXPECT_EQ(g2.titulos, (QStringList{kIndiqueNetoGravado, kIndiqueNetoGravado}));
    // The first proposal is the 50 still uncovered. After the duplicate rate the dialog comes back
    // with the 20 just typed, unlike the case of too much net.
    EXPECT_NEAR(g2.importesPropuestos[0], 50, 1e-9);
    EXPECT_NEAR(g2.importesPropuestos[1], 20, 1e-9);
    EXPECT_EQ(m.TasasIVA().size(), 1);

    // Rate 1 takes the net as its non-taxed amount, without VAT to confirm.
    Guion g3;
    g3.importes = {30.0};
    g3.tasas = {quint8(1)};
    m.NuevaTasaIVA(g3.Preguntas());
    ASSERT_EQ(m.TasasIVA().size(), 2);
    EXPECT_DOUBLE_EQ(m.TasasIVA()[1].ImpNoGrabado, 30);
    EXPECT_DOUBLE_EQ(m.TasasIVA()[1].BaseImp, 0);
    EXPECT_EQ(g3.titulos, QStringList{kIndiqueNetoGravado});

    // Removing the 10.5 % rate asks with its percentage and recomputes.
    Guion g4;
    // Without the 10.5 % rate the whole 100 becomes non-taxed: 100 + 246 = 346. The row of rate 1
    // stays and adds neither taxed net nor VAT. The question shows the percentage with the
    // configured decimal separator, so the expected text is built with it.
    m.EliminarTasaIVA(m.TasasIVA()[0], g4.Preguntas());
    EXPECT_EQ(g4.dicho.first(), QStringLiteral("pregunta: Seguro de eliminar la Alicuota de IVA 10") +
                                    DecimalSeparator() + QLatin1Char('5'));
    EXPECT_EQ(m.TasasIVA().size(), 1);
    EXPECT_DOUBLE_EQ(m.Cab().NetoGravado, 0);
    EXPECT_DOUBLE_EQ(m.Cab().IVA, 0);
    EXPECT_DOUBLE_EQ(m.Cab().Total, 346);
}

TEST_F(ComprobantesABMLIvaImportesTest, PerceptionsAndConceptsKeepTheHeaderTaxAmounts)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    m.Editar();
    m.CambiarCab().SubTotal = 8200;
    // Argument 0 adds up all the perceptions; any other value picks one tax, here 2 for gross
    // income and 3 for VAT.
    EXPECT_DOUBLE_EQ(m.GetTotalPerc(0), 246);
    EXPECT_DOUBLE_EQ(m.GetTotalPerc(2), 246);
    EXPECT_DOUBLE_EQ(m.GetTotalPerc(3), 0);

    Guion g;
    // The first answer shares its tax with the stored Santa Fe perception but not its province, so
    // it is accepted. The second repeats both tax and province and is refused, whatever its
    // amount.
    g.tributos = {Tributo(2, 2, "Percepción IIBB ARBA", 123), Tributo(2, 2, "Percepción IIBB ARBA", 1),
                  Tributo(3, 0, "Percepción IVA RG 2408", 246)};
    m.NuevaPercepcion(g.Preguntas());
    m.NuevaPercepcion(g.Preguntas()); // the same tax and province
    m.NuevaPercepcion(g.Preguntas());
    EXPECT_EQ(g.dicho, QStringList{QStringLiteral("info: ") + kPercepcionYaAsignada});
    const QList<TFilaOtroTributoABMLIva> percs = m.Percepciones();
    ASSERT_EQ(percs.size(), 3);
    EXPECT_DOUBLE_EQ(percs[1].BaseImp, 8200); // subtotal less the non-taxed net
    EXPECT_DOUBLE_EQ(m.Cab().ImpRetPercIngBrutos, 369);
    EXPECT_DOUBLE_EQ(m.Cab().ImpRetPercIVA, 246);
    // VAT is 21 % of 8,200 = 1,722, and gross income is now 246 + 123 = 369, which makes 10,537.
    EXPECT_DOUBLE_EQ(m.Cab().Total, 8200 + 1722 + 369 + 246);
    // The new row carries the header's voucher, type, company and date.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Comprobante, TipoCompCertificado, Id_Empresa, Fecha, "
                                   "Id_Provincia, Estado, EsCptoNoGravado) FROM %1 WHERE Id_OtroTributo < 0 "
                                   "ORDER BY Id_OtroTributo DESC LIMIT 1")
                        .arg(m.Tablas().OtrosTributos)),
              QStringLiteral("33|26|14|2026-11-08|2|20|0"));

    Guion g2;
    // The list was read before the removal, and its entry still identifies the row by key. The
    // question names the concept as typed, hence the repeated word.
    m.EliminarPercepcion(percs[1], g2.Preguntas());
    EXPECT_EQ(g2.dicho.first(), QStringLiteral("pregunta: Seguro de eliminar la Percepción Percepción IIBB ARBA"));
    EXPECT_DOUBLE_EQ(m.Cab().ImpRetPercIngBrutos, 246);
    EXPECT_DOUBLE_EQ(m.Cab().Total, 8200 + 1722 + 246 + 246);

    // A concept of tax 1 sets the internal taxes; removing it takes them back.
    Guion g3;
    // Both concepts count in the non-taxed total (80 + 20), but just the one of tax 1 also has a
    // header field of its own, the internal taxes.
    g3.tributos = {Tributo(1, 0, "Impuestos internos", 80), Tributo(14, 0, "Combustibles", 20)};
    m.NuevoConceptoNoGravado(g3.Preguntas());
    m.NuevoConceptoNoGravado(g3.Preguntas());
    EXPECT_DOUBLE_EQ(m.Cab().ImpRetPercImpInternos, 80);
    EXPECT_DOUBLE_EQ(m.GetTotalCptoNoGravado(0), 100);
    const QList<TFilaOtroTributoABMLIva> cptos = m.ConceptosNoGravados();
    ASSERT_EQ(cptos.size(), 2);
    m.EliminarConceptoNoGravado(cptos[0], g3.Preguntas());
    EXPECT_EQ(g3.dicho.last(), QStringLiteral("pregunta: Seguro de eliminar Impuestos internos"));
    EXPECT_DOUBLE_EQ(m.Cab().ImpRetPercImpInternos, 0);
    EXPECT_DOUBLE_EQ(m.GetTotalCptoNoGravado(0), 20);
    // 8,200 + 1,722 + 246 + 246 + 20 = 10,434: the fuel concept remains and the internal taxes are
    // gone.
    EXPECT_DOUBLE_EQ(m.Cab().Total, 8200 + 1722 + 246 + 246 + 20);
}

TEST_F(ComprobantesABMLIvaImportesTest, FailingOtherTaxInsertIsToldAndAddsNothing)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    m.Editar();
    Guion g;
    // A normal insert first shows that the function works on this table, so the later refusal can
    // be put down to the constraint alone. The rows already there (246 and 10) satisfy it, as
    // adding it requires.
    EXPECT_TRUE(m.InsertROtrosTributosTMP(Tributo(3, 0, "Percepción IVA", 10), g.Preguntas()));
    // The work table refuses large amounts from now on.
    Conexion().exec(
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT ck_prueba CHECK (Importe < 1000)").arg(m.Tablas().OtrosTributos));
    const TROtrosTributos malo = Tributo(3, 0, "Percepción IVA", 5000);
    EXPECT_FALSE(m.InsertROtrosTributosTMP(malo, g.Preguntas()));
    EXPECT_EQ(g.dicho, QStringList{QStringLiteral("error: ") + kErrorGrabarOtrosTributos});
    // The stored perception and the one of 10; the refused 5,000 left no row behind.
    EXPECT_EQ(m.Percepciones().size(), 2);
}

TEST_F(ComprobantesABMLIvaImportesTest, LineMapMatchesTheTable)
{
    // An empty text means that the column map and the table agree; otherwise the failure prints
    // the difference.
    EXPECT_EQ(DiferenciasConTabla(ColumnasLineaABMLIva()), QString());
}

TEST_F(ComprobantesABMLIvaImportesTest, NewLinesHaveKeysOfTheirOwnAndOnlyTheSaveStoresThem)
{
    // Counted before opening the form, to show later that editing leaves the stored table alone
    // and that the save adds exactly one row.
    const qint64 antes = Entero(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles"));
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    m.Editar();
    Guion g;
    g.lineas = {Linea(100, "PIN-20L", 3, 10), Linea(101, "SER-MIX", 1, 100)};
    m.AgregarLinea(g.Preguntas());
    m.AgregarLinea(g.Preguntas());
    EXPECT_EQ(g.titulos, (QStringList{kTituloItem, kTituloItem}));
    QList<TFilaDetalleABMLIva> det = m.Detalle();
    ASSERT_EQ(det.size(), 2);
    // Two lines not yet saved must be told apart, because editing and removing go by this key. A
    // negative value cannot clash with a stored one.
    EXPECT_NE(det[0].IdVenta, det[1].IdVenta);
    EXPECT_LT(det[0].IdVenta, 0);
    EXPECT_DOUBLE_EQ(det[0].Total, 30);
    // The line carries the header's company, type, date and state.
    TRCompDetalle leida;
    ASSERT_TRUE(m.LeerLinea(det[0].IdVenta, leida));
    EXPECT_EQ(leida.IdEmpresa, 14);
    EXPECT_EQ(leida.TipoComprobante, 26);
    // The currency is the header's, dollars, although the article itself is priced in pesos.
    EXPECT_EQ(leida.Divisa, 'D');
    EXPECT_EQ(leida.Estado, 20);
    EXPECT_EQ(leida.IdArticulo, 100);

    // Removing one new line leaves the other.
    Guion g2;
    m.EliminarLinea(det[1], g2.Preguntas());
    EXPECT_EQ(g2.dicho, QStringList{QStringLiteral("pregunta: Seguro de eliminar item SER-MIX ?.")});
    det = m.Detalle();
    ASSERT_EQ(det.size(), 1);
    EXPECT_EQ(det[0].CodigoArticulo, QStringLiteral("PIN-20L"));

    // A new line can be edited, and given another article by its key alone.
    Guion g3;
    g3.lineas = {Linea(100, "PIN-20L", 4, 12.5)};
    m.EditarLinea(det[0].IdVenta, g3.Preguntas());
    g3.articulos = {qint32(101)};
    // Choosing another article by its key changes the code, while quantity, price, total and typed
    // description stay: 4 x 12.5 is still 50, although article 101 sells at 100.
    m.AsignarCodigo(det[0].IdVenta, g3.Preguntas());
    det = m.Detalle();
    ASSERT_EQ(det.size(), 1);
    EXPECT_DOUBLE_EQ(det[0].Total, 50);
    EXPECT_EQ(det[0].CodigoArticulo, QStringLiteral("SER-MIX"));
    EXPECT_EQ(det[0].DescripcionArticulo, QStringLiteral("Artículo PIN-20L"));
    // A record without key is refused.
    TRCompDetalle sinClave = m.LineaNueva();
    EXPECT_FALSE(m.UpdateRCompDetalle(sinClave, g3.Preguntas()));
    EXPECT_EQ(g3.dicho.last(), QStringLiteral("error: ") + kParametroSinId);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles")), antes);

    m.CambiarCab().Total = m.Cab().Total;
    ASSERT_TRUE(m.Grabar(TPreguntasPantalla{}).Grabado);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles")), antes + 1);
    // The extended code was never given by the script; it comes from the article table, which
    // shows that it followed the change of article.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Articulo, CodigoArticulo, CodigoArticuloExtenso, "
                                   "Cantidad, Precio, Estado) FROM ComprobantesDetalles WHERE Id_Comprobante = 33")),
              QStringLiteral("101|SER-MIX|SERVICIO-MIXTO|4|12.5|20"));
    // The save replaces the negative working key with one of the stored table.
    EXPECT_GT(Entero(QStringLiteral("SELECT Id_Venta FROM ComprobantesDetalles WHERE Id_Comprobante = 33")), 0);

    // Edited and removed after the save: the stored row follows; a cancel
    // leaves it as stored.
    m.Editar();
    det = m.Detalle();
    ASSERT_EQ(det.size(), 1);
    Guion g4;
    m.EliminarLinea(det[0], g4.Preguntas());
    EXPECT_TRUE(m.Detalle().isEmpty());
    // The removal had reached just the work table, so cancelling brings the line back from the
    // stored voucher.
    m.Cancelar();
    EXPECT_EQ(m.Detalle().size(), 1);
}

TEST_F(ComprobantesABMLIvaImportesTest, FailingLineInsertOrRemovalIsToldAndChangesNothing)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kVentaB)); // a voucher without lines
    m.Editar();
    Guion g;
    g.lineas = {Linea(100, "PIN-20L", 1, 10)};
    m.AgregarLinea(g.Preguntas());
    ASSERT_EQ(m.Detalle().size(), 1);
    const TFilaDetalleABMLIva fila = m.Detalle().first();
    // The state column refuses the removed state from now on.
    Conexion().exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT ck_prueba CHECK (Estado <> 22 AND Cantidad < 100)")
                        .arg(m.Tablas().Detalle));
    m.EliminarLinea(fila, g.Preguntas());
    g.lineas = {Linea(100, "PIN-20L", 500, 10)};
    m.AgregarLinea(g.Preguntas());
    // Filtered because the confirmation question of the removal is in the same list.
    EXPECT_EQ(g.dicho.filter(QStringLiteral("error: ")),
              (QStringList{QStringLiteral("error: ") + kErrorGrabarDetalle,
                           QStringLiteral("error: ") + kErrorGrabarDetalle}));
    ASSERT_EQ(m.Detalle().size(), 1);
    EXPECT_DOUBLE_EQ(m.Detalle().first().Cantidad, 1);
}

TEST_F(ComprobantesABMLIvaImportesTest, LineDialogFindsArticlesAndWorksOutItsAmounts)
{
    struct Caso {
        const char* codigo;
        bool hallado;
        bool aceptar;
        const char* estado;
        const char* descripcion;
        double precio;
    };
    // The demo branch shows prices with 3 decimals.
    const Caso casos[] = {
        {"PIN-20L", true, true, "", "Pintura látex blanca 20 l", 10},
        {"PINTURA-LATEX-20L", true, true, "", "Pintura látex blanca 20 l", 10},
        {"NO-EXISTE", false, false, "El Artículo \"NO-EXISTE\" no existe", "", 0},
        {"PIN-VIE", false, false, "El Artículo \"PIN-VIE\" se encuentra desactivo.", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TRCompDetalle cd;
        TLineaComprobanteLIva l(cd, 2);
        // The dialog opens with a quantity of 1 and cannot be accepted until an article is loaded.
        EXPECT_DOUBLE_EQ(l.Cantidad, 1);
        EXPECT_FALSE(l.AceptarHabilitado);
        // Set before the search, so that loading the price also gives the total: 3 x 10 = 30.
        l.Cantidad = 3;
        l.Codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(l.Buscar(), c.hallado);
        EXPECT_EQ(l.AceptarHabilitado, c.aceptar);
        EXPECT_EQ(l.Estado, QString::fromUtf8(c.estado));
        EXPECT_EQ(l.Descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_DOUBLE_EQ(l.PrecioUnitario, c.precio);
        EXPECT_DOUBLE_EQ(l.Total, c.hallado ? 30 : 0);
        // Leaving the code of the article loaded does not search again; a code
        // not taken is looked up again.
        l.Estado = QStringLiteral("sin cambios");
        EXPECT_FALSE(l.Buscar());
        EXPECT_EQ(l.Estado, QString::fromUtf8(c.estado));
        EXPECT_DOUBLE_EQ(l.PrecioUnitario, c.precio);
    }
}

TEST_F(ComprobantesABMLIvaImportesTest, LineDialogAmountsFollowTheEditLeftAndTheTaxedShare)
{
    struct Caso {
        qint32 articulo;
        double cantidad, precio, total;
        TLineaComprobanteLIva::TOrigen origen;
        double precioEsperado, totalEsperado, neto, iva;
    };
    using O = TLineaComprobanteLIva::TOrigen;
    // Editing the total works out the price, 100 / 4 = 25, and a zero quantity gives price 0
    // instead of a division. Editing price or quantity works out the total, rounded to three
    // decimals: 3 x 1.23456 = 3.70368 becomes 3.704. The typed price keeps its digits, and the VAT
    // is not rounded: 3.704 x 21 % = 0.77784. Article 101 is taxed on half: net 50, VAT 10.5.
    const Caso casos[] = {
        {100, 4, 0, 100, O::Total, 25, 100, 100, 21},   {100, 0, 7, 100, O::Total, 0, 100, 100, 21},
        {101, 1, 0, 100, O::Total, 100, 100, 50, 10.5}, {100, 3, 1.23456, 0, O::Precio, 1.23456, 3.704, 3.704, 0.77784},
        {100, 3, 10, 0, O::Cantidad, 10, 30, 30, 6.3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.precioEsperado);
        TRCompDetalle cd;
        // A record that already names an article opens ready to be accepted, without a search.
        cd.IdArticulo = c.articulo;
        cd.CodigoArticulo = c.articulo == 100 ? QStringLiteral("PIN-20L") : QStringLiteral("SER-MIX");
        TLineaComprobanteLIva l(cd, 2);
        EXPECT_TRUE(l.AceptarHabilitado);
        l.Cantidad = c.cantidad;
        l.PrecioUnitario = c.precio;
        l.Total = c.total;
        l.Calcular(c.origen); // nothing typed: nothing recomputed
        EXPECT_DOUBLE_EQ(l.Total, c.total);
        // Stands for the user typing in a field; without it, leaving the field recalculates
        // nothing, as the first call has just shown.
        l.Modificar();
        l.Calcular(c.origen);
        EXPECT_NEAR(l.PrecioUnitario, c.precioEsperado, 1e-9);
        EXPECT_NEAR(l.Total, c.totalEsperado, 1e-9);
        EXPECT_NEAR(l.CDet.NetoGravado, c.neto, 1e-9);
        EXPECT_NEAR(l.CDet.ImporteIVA, c.iva, 1e-9);
        TRCompDetalle destino;
        // Both articles have rate 5, so a 9 that survives proves that writing back does not touch
        // the rate, while the VAT amount is still the one worked out from the article.
        destino.IdTasaIva = 9;
        l.Escribir(destino);
        EXPECT_EQ(destino.IdArticulo, c.articulo);
        EXPECT_EQ(destino.IdTasaIva, 9); // the line's rate stays
        EXPECT_NEAR(destino.ImporteIVA, c.iva, 1e-9);
        EXPECT_EQ(destino.DivisaArticulo, 'P');
    }
}
