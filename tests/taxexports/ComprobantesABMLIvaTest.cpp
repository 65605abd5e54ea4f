// The VAT-book voucher form's logic on the demo month: the save of a purchase
// invoice with another company and one rate removed reaching the voucher,
// its rates, its calculated copy and its current-account movement; a cancel
// leaving everything as stored; two windows in edit mode at once keeping
// their own work rows; a forced failure at each step of the save undoing the
// whole save; the refusals of the save; the number check.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Fechas.h"
#include "printing/ComprobantesImpGral.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ComprobantesABMLIva.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace trv;
using namespace trv::test;

namespace {

// Purchase invoice A of BULONERA CORDOBESA (501) with rates 21 % and 10.5 %.
constexpr qint32 kCompra = 32;
// Purchase invoice A of PINTURERIAS DEL LITORAL (502) with one rate.
constexpr qint32 kOtraCompra = 33;
// Electronic sales invoice A, authorised: 0003-00001531; 0003-00001532 is
// the next one.
constexpr qint32 kVentaFE = 1;

// Fixture shared by the tests below. One demo schema serves the whole suite, so a row changed by
// one test is still changed in the next; SetUp puts back the rows of voucher 32 before each test.
// Vouchers 33 and 1 are not put back, so a test that opens them must leave them as it found them.
class ComprobantesABMLIvaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("abmliva"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // Plain UPDATEs are enough to undo an earlier save because a removed rate keeps its row and
    // just gets Estado 22; setting 20 brings it back. Rows inserted by a test would stay. The
    // active period is switched off here, so the book date raises no question unless a test turns
    // the period on again.
    void SetUp() override
    {
        // Each test starts from the demo rows of the voucher the saves change.
        for (const char* sql :
             {"UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0",
              "UPDATE Comprobantes SET Id_Empresa = 13, Id_Emisor = NULL, CodigoEmpresa = '501', "
              "NombreEmpresa = 'BULONERA CORDOBESA S.R.L.', NroCUIT = '30-68901234-1', "
              "DireccionEmpresa = 'Av. Fuerza Aérea 3400', LocalidadEmpresa = 'Córdoba', "
              "ProvinciaEmpresa = 'Córdoba', CodigoProvincia = 4 WHERE Id_Comprobante = 32",
              "UPDATE ComprobantesTasasIva SET Estado = 20 WHERE Id_Comprobante = 32",
              "UPDATE ComprobantesCalc SET CodEmpresa = '501', EmpresaNombre = 'BULONERA CORDOBESA S.R.L.' "
              "WHERE Id_Comp = 32",
              "UPDATE CCEmpre SET Id_Empresa = 13, CodigoEmpresa = '501' WHERE Id_Comprobante = 32"})
            AdminSql(*schema, QString::fromUtf8(sql));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // A test that stops early at an ASSERT can leave an injected failure armed; it is dropped
        // here so that it cannot hit the next test.
        QuitarFallasInyectadas();
        LiberarDataModule();
    }

    static QString Texto(const QString& sql) { return Valor<QString>(sql); }
    static qint64 Entero(const QString& sql) { return Valor<qint64>(sql); }
    // What the save may change of a voucher, in one line.
    static std::string Huella(qint32 id)
    {
        // CONCAT_WS skips NULL parts, so a voucher without calculated copy or current-account
        // movement gives a shorter line, not NULL. The rates are sorted by Id_TasaIVA to keep the
        // text comparable: "4:20,5:20" means rates 4 and 5 both in Estado 20.
        return Texto(QStringLiteral(
                         "SELECT CONCAT_WS('|', F.Id_Empresa, F.CodigoEmpresa, F.NombreEmpresa, F.DireccionEmpresa, "
                         "(SELECT GROUP_CONCAT(CONCAT(Id_TasaIVA, ':', Estado) ORDER BY Id_TasaIVA) "
                         "   FROM ComprobantesTasasIva WHERE Id_Comprobante = F.Id_Comprobante), "
                         "(SELECT CONCAT(CodEmpresa, '/', EmpresaNombre) FROM ComprobantesCalc WHERE Id_Comp = "
                         "F.Id_Comprobante), "
                         "(SELECT GROUP_CONCAT(CONCAT(Id_Empresa, '/', CodigoEmpresa)) FROM CCEmpre "
                         "   WHERE Id_Comprobante = F.Id_Comprobante)) "
                         "FROM Comprobantes AS F WHERE F.Id_Comprobante = %1")
                         .arg(id))
            .toStdString();
    }
    // QuitarTasaIVA takes the key of the rate row, not the rate type, so the type is looked up
    // here in the stored table. The key also fits during an edit, since the work rows keep the
    // stored Id_CompTasasIVA.
    static qint64 IdTasa(qint32 id, int tasa)
    {
        return Entero(QStringLiteral("SELECT Id_CompTasasIVA FROM ComprobantesTasasIva WHERE Id_Comprobante = %1 "
                                     "AND Id_TasaIVA = %2")
                          .arg(id)
                          .arg(tasa));
    }
    // Edit: the company by code 502, the 10.5 % rate removed.
    static void Corregir(TComprobanteABMLIva& m)
    {
        // Edit mode comes first: the company and the rate are changed on the working copy, and
        // nothing reaches the stored voucher until Grabar.
        m.Editar();
        TREmpresa e;
        // A failed ASSERT leaves just this helper, and it needs a function returning void; the
        // calling test continues.
        ASSERT_TRUE(TComprobanteABMLIva::BuscarEmpresaXCodigo(QStringLiteral("502"), e));
        m.AsignarEmpresa(e);
        m.QuitarTasaIVA(IdTasa(m.IdComprobante(), 4));
    }
    static inline QString* schema = nullptr;
};

TEST_F(ComprobantesABMLIvaTest, SaveCarriesHeaderRatesCalculatedCopyAndCurrentAccount)
{
    // Taken before the edit, this also proves that SetUp restored the voucher, whatever test ran
    // before.
    const std::string antes = Huella(kCompra);
    EXPECT_EQ(antes, "13|501|BULONERA CORDOBESA S.R.L.|Av. Fuerza Aérea 3400|4:20,5:20|"
                     "501/BULONERA CORDOBESA S.R.L.|13/501");
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    EXPECT_TRUE(m.Modificable());
    EXPECT_EQ(m.TasasIVA().size(), 2);
    Corregir(m);
    EXPECT_TRUE(m.Modificado());
    EXPECT_EQ(m.TasasIVA().size(), 1); // the work rows, the removed one left out
    EXPECT_EQ(m.Cab().IdEmisor, 14);   // a purchase: the issuer follows the company
    // Empty callbacks will do here because the active period is off and nothing has to be asked.
    const TResultadoGrabarABMLIva r = m.Grabar(TPreguntasPantalla{});
    EXPECT_TRUE(r.Grabado) << r.Mensaje.toStdString();
    EXPECT_FALSE(m.EnEdicion());
    // The new company must show up in three tables: the header, the calculated copy and the
    // movement, which reads 14/502. Rate 4 goes from 20 to 22 instead of being deleted, and rate 5
    // stays at 20.
    EXPECT_EQ(Huella(kCompra), "14|502|PINTURERIAS DEL LITORAL S.A.|Bv. Oroño 1580|4:22,5:20|"
                               "502/PINTURERIAS DEL LITORAL S.A.|14/502");
    // The issuer is not part of Huella, so it is read apart. SetUp stored NULL, so 14 can come
    // only from this save.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Id_Emisor FROM Comprobantes WHERE Id_Comprobante = 32")), 14);
    // The browse grid reads the stored rows again.
    ASSERT_EQ(m.TasasIVA().size(), 1);
    EXPECT_EQ(m.TasasIVA().first().IdTasaIVA, 5);
    // Editing again and saving nothing changed writes nothing new.
    m.Editar();
    // Entering edit mode again starts with a clean comparison: the changes already saved no longer
    // count as changes.
    EXPECT_FALSE(m.Modificado());
    EXPECT_TRUE(m.ColumnasCambiadas().isEmpty());
    EXPECT_TRUE(m.Grabar(TPreguntasPantalla{}).Grabado);
    // The count takes in the row with Estado 22, so 2 means that neither save inserted a copy of a
    // rate.
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ComprobantesTasasIva WHERE Id_Comprobante = 32")), 2);
}

TEST_F(ComprobantesABMLIvaTest, CancelLeavesTheStoredVoucherAndTheNextEditStartsAgain)
{
    const std::string antes = Huella(kCompra);
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    Corregir(m);
    m.Cancelar();
    EXPECT_FALSE(m.EnEdicion());
    // Cancelar also brings the header in memory back to company 13, not just the tables.
    EXPECT_EQ(m.Cab().IdEmpresa, 13);
    EXPECT_EQ(m.TasasIVA().size(), 2);
    EXPECT_EQ(Huella(kCompra), antes);
    // The next edit copies the stored rows again: the removed rate is back.
    m.Editar();
    EXPECT_EQ(m.TasasIVA().size(), 2);
    m.Cancelar();
}

// The calls are interleaved on purpose: a starts its edit, b starts and saves its own, then a is
// read and saved. With one shared work table, b entering edit mode or saving would disturb the
// rows a is still holding.
TEST_F(ComprobantesABMLIvaTest, TwoWindowsInEditModeKeepTheirOwnWorkRows)
{
    const std::string otraAntes = Huella(kOtraCompra);
    {
        TComprobanteABMLIva a(0);
        TComprobanteABMLIva b(1);
        EXPECT_NE(a.Tablas().TasasIVA, b.Tablas().TasasIVA);
        ASSERT_TRUE(a.Abrir(kCompra));
        ASSERT_TRUE(b.Abrir(kOtraCompra));
        a.Editar();
        a.QuitarTasaIVA(IdTasa(kCompra, 4));
        // The nested window enters edit mode after the first one and saves.
        b.Editar();
        // Voucher 33 has one rate, so a second row here would have come from the other window.
        EXPECT_EQ(b.TasasIVA().size(), 1);
        EXPECT_TRUE(b.Grabar(TPreguntasPantalla{}).Grabado);
        EXPECT_EQ(a.TasasIVA().size(), 1);
        EXPECT_EQ(a.TasasIVA().first().IdTasaIVA, 5);
        EXPECT_TRUE(a.Grabar(TPreguntasPantalla{}).Grabado);
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_TasaIVA, ':', Estado) ORDER BY Id_TasaIVA) "
                                   "FROM ComprobantesTasasIva WHERE Id_Comprobante = 32")),
              QStringLiteral("4:22,5:20"));
    // The second window saved without changing anything, so its voucher must read as before. SetUp
    // would not repair it.
    EXPECT_EQ(Huella(kOtraCompra), otraAntes);
    // The windows' work tables went with them.
    EXPECT_THROW(Conexion().query(QStringLiteral("SELECT COUNT(*) FROM CompTasasIVATMP1")), DbError);
    EXPECT_THROW(Conexion().query(QStringLiteral("SELECT COUNT(*) FROM CompTasasIVATMP2")), DbError);
}

TEST_F(ComprobantesABMLIvaTest, AFailureAtAnyStepOfTheSaveLeavesTheVoucherAsStored)
{
    struct Caso {
        const char* verbo;
        const char* tabla;
    };
    // One statement of the save per row. All nine must be run even though the edit touches just
    // the company and one rate: a failure armed on a statement that is not issued would stay
    // pending and fail the test.
    const Caso casos[] = {
        {"UPDATE", "Comprobantes"},
        {"UPDATE", "ComprobantesTasasIVA"},
        {"INSERT", "ComprobantesTasasIVA"},
        {"UPDATE", "ComprobantesFacturasOtrosTributos"},
        {"INSERT", "ComprobantesFacturasOtrosTributos"},
        {"UPDATE", "ComprobantesDetalles"},
        {"INSERT", "ComprobantesDetalles"},
        {"UPDATE", "ComprobantesCalc"},
        {"UPDATE", "CCEmpre"},
    };
    const std::string antes = Huella(kCompra);
    // SetUp does not run between cases, so each one depends on the previous save having been fully
    // undone; a leftover change would show in the comparison with antes.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.verbo) + " " + c.tabla);
        TComprobanteABMLIva m(0);
        ASSERT_TRUE(m.Abrir(kCompra));
        Corregir(m);
        // Armed after the edit is prepared, so that the statements of Abrir and Editar cannot use
        // it up before Grabar runs.
        InyectarFalla(QString::fromLatin1(c.verbo), QString::fromLatin1(c.tabla));
        EXPECT_THROW(m.Grabar(TPreguntasPantalla{}), DbError);
        // Nothing pending proves that the exception came with the injected failure being reached,
        // at the step this case names.
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        EXPECT_TRUE(m.EnEdicion());
        EXPECT_EQ(m.Cab().IdEmpresa, 14); // the window keeps what the user typed
        EXPECT_EQ(Huella(kCompra), antes);
        m.Cancelar();
    }
}

TEST_F(ComprobantesABMLIvaTest, RefusalsOfTheSaveWriteNothing)
{
    // Each case blanks one header field and gives the message and the field to focus that the save
    // must return.
    struct Caso {
        const char* nombre;
        std::function<void(TRComprobante&)> cambio;
        const char* mensaje;
        TCampoABMLIva foco;
    };
    // Blank is wider than empty: a CUIT made of separators alone, "--", and a name of one space
    // are refused just like an empty address.
    const QList<Caso> casos = {
        {"sin CUIT", [](TRComprobante& c) { c.NroCUIT = QStringLiteral("--"); }, "Debe completar Nro. de CUIT",
         TCampoABMLIva::Cuit},
        {"sin nombre", [](TRComprobante& c) { c.NombreEmpresa = QStringLiteral(" "); },
         "Debe completar Nombre / Razón Social.", TCampoABMLIva::Nombre},
        {"sin dirección", [](TRComprobante& c) { c.DireccionEmpresa = QString(); }, "Debe completar Dirección.",
         TCampoABMLIva::Direccion},
        {"sin total", [](TRComprobante& c) { c.Total = 0; }, "Debe completar Total del Comprobante.",
         TCampoABMLIva::Total},
        {"sin número", [](TRComprobante& c) { c.NroComprobante = QString(); }, "Debe completar Número de Comprobante.",
         TCampoABMLIva::Numero},
    };
    const std::string antes = Huella(kCompra);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TComprobanteABMLIva m(0);
        ASSERT_TRUE(m.Abrir(kCompra));
        m.Editar();
        // Removing a rate gives the save something to write, so a refusal that came too late would
        // show as 4:22 in Huella.
        m.QuitarTasaIVA(IdTasa(kCompra, 4));
        c.cambio(m.CambiarCab());
        const TResultadoGrabarABMLIva r = m.Grabar(TPreguntasPantalla{});
        EXPECT_FALSE(r.Grabado);
        EXPECT_EQ(r.Mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r.Foco, c.foco);
        EXPECT_TRUE(m.EnEdicion());
        EXPECT_EQ(Huella(kCompra), antes);
    }
}

TEST_F(ComprobantesABMLIvaTest, BookDateOutsideThePeriodNotConfirmedWritesNothing)
{
    // Turns on the period check that SetUp turned off; the next SetUp turns it off again.
    AdminSql(*schema, QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 1"));
    const std::string antes = Huella(kCompra);
    QStringList avisos;
    QStringList preguntas;
    TPreguntasPantalla p;
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
    // Answering no to the question is what stops this save.
    p.Confirmar = [&](const QString& q) {
        preguntas << q;
        return false;
    };
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    Corregir(m);
    m.CambiarCab().FechaLibroIVA = EncodeDate(2020, 1, 15);
    const TResultadoGrabarABMLIva r = m.Grabar(p);
    EXPECT_FALSE(r.Grabado);
    // Unlike the refusals for missing data, this one returns no message, since the warning has
    // already gone out through Avisar.
    EXPECT_TRUE(r.Mensaje.isEmpty());
    EXPECT_TRUE(m.EnEdicion());
    EXPECT_EQ(avisos, QStringList{QStringLiteral(
                          "El Comprobante que desea dar de alta, se encuentra fuera del rango de tiempo establecido")});
    EXPECT_EQ(Huella(kCompra), antes);
}

TEST_F(ComprobantesABMLIvaTest, NumberCheckLeavesTheEditedVoucherOut)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kVentaFE));
    EXPECT_FALSE(m.Modificable()); // authorised: neither deleted nor renumbered
    m.Editar();
    // The voucher's own stored number 0003-00001531 must not count as a duplicate of itself.
    EXPECT_EQ(m.ControlNumero(), QString());
    // Typed without leading zeros. The check must still match the stored voucher, so 1532 is
    // compared and reported as 00001532.
    m.CambiarCab().NroComprobante = QStringLiteral("1532");
    EXPECT_EQ(m.ControlNumero(),
              QStringLiteral("Ya exite el comprobante ") + GetNombreTipoComp(12) + QStringLiteral(" : 0003-00001532"));
    m.CambiarCab().NroComprobante = QStringLiteral("00009999");
    EXPECT_EQ(m.ControlNumero(), QString());
    m.Cancelar();
    // A purchase type is not checked.
    TComprobanteABMLIva c(1);
    ASSERT_TRUE(c.Abrir(kCompra));
    c.Editar();
    c.CambiarCab().NroComprobante = QStringLiteral("00012345");
    EXPECT_EQ(c.ControlNumero(), QString());
    c.Cancelar();
}

TEST_F(ComprobantesABMLIvaTest, TitleTypeRulesAndBalance)
{
    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    EXPECT_EQ(m.Titulo(), GetNombreTipoComp(26) + QStringLiteral(" 0007-00004581"));
    EXPECT_FALSE(m.Abrir(999999));
    struct Caso {
        quint8 tipo;
        bool lista;
        bool hasta;
        bool ventaB;
    };
    // The three rules are independent of each other: type 13 meets all of them, 26 none, and 27
    // has the upper number and counts as sale B without having its point of sale in the list.
    for (const Caso& c : {Caso{12, true, false, false}, Caso{13, true, true, true}, Caso{2, true, true, false},
                          Caso{26, false, false, false}, Caso{27, false, true, true}}) {
        SCOPED_TRACE(int(c.tipo));
        EXPECT_EQ(TComprobanteABMLIva::PtoVtaEnLista(c.tipo), c.lista);
        EXPECT_EQ(TComprobanteABMLIva::HastaVisible(c.tipo), c.hasta);
        EXPECT_EQ(TComprobanteABMLIva::EsTipoVentaB(c.tipo), c.ventaB);
    }
    // Opened again because the last Abrir failed, so the balance text is read from a loaded
    // voucher.
    ASSERT_TRUE(m.Abrir(kCompra));
    EXPECT_FALSE(m.TextoBalanceo().isEmpty());
    EXPECT_FALSE(TComprobanteABMLIva::TiposDocumento().isEmpty());
    EXPECT_FALSE(TComprobanteABMLIva::Provincias().isEmpty());
}

TEST_F(ComprobantesABMLIvaTest, CaeCheckWritesTheCheckSheetAsPdfOnlyWhenTheAgencyConfirms)
{
    TempProgramFolder programa;
    InicIni();
    // The program folder is a temporary one, so the form files the sheet needs are copied into it
    // from bin.
    for (const char* f : {"forms.ini", "chkcae.frm"})
        ASSERT_TRUE(
            QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
            << f;
    QList<TRComprobante> pedidos;
    bool confirma = false;
    // The verifier is a global hook. The replacement captures locals by reference, so the former
    // one is put back before they go out of scope.
    const TVerificadorCAE anterior = VerificadorCAE();
    VerificadorCAE() = [&](const TRComprobante& c, const TPreguntasPantalla&) {
        pedidos << c;
        return confirma;
    };
    QStringList avisos;
    TPreguntasImpresion p;
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
    // Accepts the number of copies proposed, leaving it unchanged.
    p.CantidadCopias = [](const QString&, int&) { return true; };
    auto pdfs = [] { return QDir(ProgramFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files); };

    TComprobanteABMLIva m(0);
    ASSERT_TRUE(m.Abrir(kCompra));
    m.Editar();
    m.CambiarCab().CAIE = QString();
    // A value other than empty, to show that ComprobarCAE clears the path when it prints nothing.
    QString pdf = QStringLiteral("no");
    EXPECT_FALSE(m.ComprobarCAE(p, pdf));
    EXPECT_EQ(avisos, QStringList{kSinCAE});
    // With no code the check ends at the warning, before the verifier is called.
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(pdf.isEmpty());

    // Refused by the agency: nothing is printed.
    m.CambiarCab().CAIE = QStringLiteral("76451234560001");
    EXPECT_FALSE(m.ComprobarCAE(p, pdf));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pdfs().isEmpty());

    // Confirmed: the sheet is written as a PDF with the voucher's number and code.
    confirma = true;
    EXPECT_TRUE(m.ComprobarCAE(p, pdf));
    ASSERT_EQ(pedidos.size(), 2);
    const TRComprobante& c = pedidos.last();
    EXPECT_EQ(c.IdComprobante, 0); // an otherwise empty record
    EXPECT_EQ(c.TipoComprobante, 26);
    EXPECT_EQ(c.NroPtoVta.str(), QStringLiteral("0007"));
    EXPECT_EQ(c.NroComprobante.str(), QStringLiteral("00004581"));
    EXPECT_EQ(c.NroCUIT.str(), QStringLiteral("30-68901234-1"));
    EXPECT_EQ(c.CAIE.str(), QStringLiteral("76451234560001"));
    // The voucher has a company name, yet it is not passed on: the request is a new record with
    // just the fields the check uses.
    EXPECT_EQ(c.NombreEmpresa.str(), QString());
    EXPECT_EQ(pdfs().size(), 1);
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = PdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("0007-00004581"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("76451234560001"))) << texto.toStdString();
    // The single warning is still the one for the missing code; neither the refused nor the
    // confirmed check added another through Avisar.
    EXPECT_TRUE(avisos.size() == 1) << avisos.join(QLatin1Char('\n')).toStdString();
    m.Cancelar();
    VerificadorCAE() = anterior;
    TerminarImpresion();
    LiberarIni();
}

} // namespace
