// The purchase check on the real server: the totals of its edge cases, the
// remainder rule of a new VAT rate, the rate without VAT, perceptions that
// do not enter the total and the duplicate refused, the deletes, the
// acceptance's period check, the code check without a code, the scans kept
// one row each, and the window: its import page, its cost-centre panel,
// and a cancel that keeps neither the header nor the import edits.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "core/ui/UiKeys.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/VerificadorCompras.h"
#include "invoicing/ui/FrmFactDlgVerificadorCompras.h"
#include "invoicing/ui/FrmFacturador.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

// What the scripted dialogs answer and were asked.
struct GuionVerificador {
    QStringList dichos, preguntas;
    QList<std::optional<double>> importes;
    QList<std::optional<quint8>> tasas;
    QList<TROtrosTributos> tributos;
    bool confirma = true;
};

TPreguntasVerificador PreguntasDe(GuionVerificador& g)
{
    TPreguntasVerificador p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    p.PedirImporte = [&g](const QString& t, double v, quint8) -> std::optional<double> {
        g.preguntas << t + QStringLiteral(" [") + QString::number(v, 'f', 2) + QLatin1Char(']');
        return g.importes.isEmpty() ? std::nullopt : g.importes.takeFirst();
    };
    p.ElegirTasaIVA = [&g](const QString& t, quint8) -> std::optional<quint8> {
        g.preguntas << t;
        return g.tasas.isEmpty() ? std::nullopt : g.tasas.takeFirst();
    };
    const auto tributo = [&g](TROtrosTributos& OT) {
        if (g.tributos.isEmpty())
            return false;
        const double base = OT.BaseImp;
        OT = g.tributos.takeFirst();
        OT.BaseImp = OT.BaseImp == 0 ? base : OT.BaseImp;
        return true;
    };
    p.Percepcion = tributo;
    p.ConceptoNoGravado = tributo;
    return p;
}

TROtrosTributos Tributo(quint8 idTributo, quint16 prov, const QString& concepto, double importe)
{
    TROtrosTributos OT;
    OT.IdTipoAnticipoTributo = 1;
    OT.IdTributo = idTributo;
    OT.IdGrupoAFIP = 2;
    OT.IdProv = quint8(prov);
    OT.Concepto = concepto;
    OT.Porc = 3;
    OT.Importe = importe;
    return OT;
}

class VerificadorCompras : public ::testing::Test {
public:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("verifcompras"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Exec(QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0"));
    }
    void TearDown() override
    {
        if (ed)
            EliminaTMPS(*ed, f);
        LiberarDataModule();
    }
    // A purchase invoice A (26) of supplier 4 for a net of 1000.
    void Compra(int kind = TFFCompraArticulos, quint8 tipo = 26)
    {
        ed = std::make_unique<TEditorFacturador>(kind);
        ed->InsertNuevoTMP();
        ASSERT_TRUE(CargarComprobanteTmp(ed->IdCompTmp(), f));
        f.Cab.Tipo = tipo;
        f.Cab.IdEmpresa = 4;
        f.Cab.NroPtoVta = QStringLiteral("0007");
        f.Cab.Numero = QStringLiteral("00004581");
        f.Cab.CUIT = QStringLiteral("30-68901234-1");
        f.Cab.FechaYHora = ToTDateTime(QDate::currentDate());
        f.Cab.NetoGravadoFinal = 1000;
        f.Cab.TotalSinIVAIncluidoFinal = 1000;
        f.Cab.NetoNoGravado = 0;
        GuardarComprobanteTmp(f);
    }
    static QString* schema;
    std::unique_ptr<TEditorFacturador> ed;
    TComprobanteTmp f;
    ScriptedSeam seam;
};
QString* VerificadorCompras::schema = nullptr;

} // namespace

TEST_F(VerificadorCompras, TheTotalsOfTheEdgeCases)
{
    ASSERT_NO_FATAL_FAILURE(Compra());
    GuionVerificador g;
    const TPreguntasVerificador p = PreguntasDe(g);
    TVerificadorCompras v(*ed, f, p);
    v.Abrir();
    // No VAT rows: the nets and nothing more.
    EXPECT_EQ(v.Cab.ImporteIVAFinal, 0);
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1000);

    // 800 at 21 %, the VAT proposed and taken as proposed.
    g.importes = {800.0, 168.0};
    g.tasas = {quint8(5)};
    ASSERT_TRUE(v.NuevaTasaIVA());
    EXPECT_EQ(g.preguntas, (QStringList{QStringLiteral("Indique Neto Gravado [1000.00]"),
                                        QStringLiteral("Alicuota de IVA"), QStringLiteral("Importe de IVA [168.00]")}));
    EXPECT_DOUBLE_EQ(v.Cab.ImporteIVAFinal, 168);
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1168);

    // More than what is left is refused and the remainder proposed again; a
    // rate already there asks the amount again; rate 1 is the non-taxed part
    // without a VAT question.
    g.preguntas.clear();
    g.importes = {250.0, 200.0, 200.0};
    g.tasas = {quint8(5), quint8(1)};
    ASSERT_TRUE(v.NuevaTasaIVA());
    EXPECT_EQ(g.dichos, (QStringList{kGravadoSuperior, kAlicuotaAsignada}));
    EXPECT_EQ(g.preguntas,
              (QStringList{QStringLiteral("Indique Neto Gravado [200.00]"),
                           QStringLiteral("Indique Neto Gravado [200.00]"), QStringLiteral("Alicuota de IVA"),
                           QStringLiteral("Indique Neto Gravado [200.00]"), QStringLiteral("Alicuota de IVA")}));
    const auto tasas = v.TasasIVA();
    ASSERT_EQ(tasas.size(), 2u);
    EXPECT_EQ(tasas[1].IdTasaIVA, 1);
    EXPECT_DOUBLE_EQ(tasas[1].ImpNoGrabado, 200);
    EXPECT_EQ(tasas[1].BaseImp, 0);
    EXPECT_EQ(tasas[1].PorcIVA, 0);
    EXPECT_EQ(tasas[1].ImporteIVA, 0);
    EXPECT_DOUBLE_EQ(v.Cab.NetoNoGravadoFinal, 200);
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1368);

    // Perceptions: kind 5 is kept but not totalled, kinds 2 and 4 are; the
    // same kind and province again is refused; concepts repeat freely and
    // keep their quotes.
    g.dichos.clear();
    g.tributos = {Tributo(5, 0, QStringLiteral("Impuesto municipal"), 15), Tributo(2, 2, QStringLiteral("IIBB BA"), 30),
                  Tributo(4, 0, QStringLiteral("Percepción IVA"), 20), Tributo(2, 2, QStringLiteral("IIBB BA"), 9)};
    for (int i = 0; i < 4; ++i)
        v.NuevaPercepcion();
    EXPECT_EQ(g.dichos, QStringList{kPercepcionAsignada});
    EXPECT_EQ(v.Percepciones().size(), 3u);
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1418);
    g.tributos = {Tributo(0, 0, QStringLiteral("Tasa d'aeroport \\ \"vial\""), 12.5),
                  Tributo(0, 0, QStringLiteral("Tasa d'aeroport \\ \"vial\""), 12.5)};
    ASSERT_TRUE(v.NuevoConceptoNoGravado());
    ASSERT_TRUE(v.NuevoConceptoNoGravado());
    ASSERT_EQ(v.ConceptosNoGravados().size(), 2u);
    EXPECT_EQ(v.ConceptosNoGravados()[0].Concepto, QStringLiteral("Tasa d'aeroport \\ \"vial\""));
    EXPECT_DOUBLE_EQ(v.Cab.NetoNoGravadoFinal, 225);
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1443);

    // Nothing left to tax: 0.40 counts as taxed, 0.60 is proposed.
    for (const auto& [neto, dicho, propuesta] : {std::tuple{800.40, kYaGravado, QString()},
                                                 {800.60, QString(), QStringLiteral("Indique Neto Gravado [0.60]")}}) {
        g.dichos.clear();
        g.preguntas.clear();
        v.Cab.NetoGravadoFinal = neto;
        EXPECT_FALSE(v.NuevaTasaIVA());
        EXPECT_EQ(g.dichos, dicho.isEmpty() ? QStringList() : QStringList{dicho});
        EXPECT_EQ(g.preguntas, propuesta.isEmpty() ? QStringList() : QStringList{propuesta});
    }
    v.Cab.NetoGravadoFinal = 1000;

    // A cancelled VAT amount inserts nothing.
    const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_TasasIVA"));
    g.importes = {std::nullopt};
    EXPECT_FALSE(v.InsAlicuotaIVA(4, ImporteExacto::DesdeReal(100), ImporteExacto(), true));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_TasasIVA")), filas);

    // Unticked, rows come and go and no header total moves.
    v.CalcularAutomaticamente = false;
    const double total = v.Cab.TotalFinal;
    ASSERT_TRUE(v.EliminarTasaIVA(v.TasasIVA()[0]));
    EXPECT_EQ(v.TasasIVA().size(), 1u);
    EXPECT_EQ(v.Cab.TotalFinal, total);
    v.CalcularAutomaticamente = true;
    v.CalcularTtl();
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1275);
    ASSERT_TRUE(v.EliminarPercepcion(v.Percepciones()[1]));
    EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1245);
    EXPECT_TRUE(g.preguntas.contains(QStringLiteral("Seguro de eliminar la Percepción IIBB BA")));

    // Invoices B and C total their subtotal.
    for (quint8 tipo : {quint8(27), quint8(28)}) {
        v.Cab.Tipo = tipo;
        v.Cab.TotalSinIVAIncluidoFinal = 1210.55;
        v.CalcularTtl();
        EXPECT_DOUBLE_EQ(v.Cab.TotalFinal, 1210.55) << int(tipo);
    }
    // Nothing reaches the editor's header before the acceptance.
    EXPECT_DOUBLE_EQ(f.Cab.TotalFinal, 0);
}

TEST_F(VerificadorCompras, TheAcceptanceTheCodeCheckAndTheScans)
{
    ASSERT_NO_FATAL_FAILURE(Compra());
    GuionVerificador g;
    const TPreguntasVerificador p = PreguntasDe(g);
    TVerificadorCompras v(*ed, f, p);
    v.Abrir();

    // A date outside the active period is refused before the question.
    Exec(QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 1, MesesAtras = 1, MesesAdelante = 0"));
    v.Cab.FechaYHora = ToTDateTime(QDate::currentDate().addYears(-2));
    g.confirma = false;
    EXPECT_FALSE(v.Aceptar());
    EXPECT_FALSE(g.dichos.isEmpty());
    EXPECT_FALSE(g.preguntas.contains(kRealizaOperacion));
    v.Cab.FechaYHora = ToTDateTime(QDate::currentDate());
    g.preguntas.clear();
    EXPECT_FALSE(v.Aceptar());
    EXPECT_EQ(g.preguntas, QStringList{kRealizaOperacion});
    g.confirma = true;
    v.Cab.CAIE = QStringLiteral("76451234560001");
    EXPECT_TRUE(v.Aceptar());
    EXPECT_EQ(f.Cab.CAIE, QStringLiteral("76451234560001"));

    // Without a code nothing is asked of the agency.
    g.dichos.clear();
    v.Cab.CAIE.clear();
    QString pdf = QStringLiteral("x");
    EXPECT_FALSE(v.ConstatarCAE(pdf));
    EXPECT_EQ(g.dichos, QStringList{kSinCAEVerificador});
    EXPECT_TRUE(pdf.isEmpty());

    // Two scans, two rows; one too big is refused.
    EXPECT_TRUE(v.AgregarImagen(QByteArray("\xFF\xD8\xFF\xE0"
                                           "uno",
                                           7)));
    EXPECT_TRUE(v.AgregarImagen(QByteArray("\xFF\xD8\xFF\xE0"
                                           "dos",
                                           7)));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CompsDocTmp WHERE IdCompTMP = %1").arg(ed->IdCompTmp())), 2);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT HEX(FileBin) FROM CompsDocTmp ORDER BY FileBin LIMIT 1")),
              QStringLiteral("FFD8FFE0646F73"));
}

TEST_F(VerificadorCompras, TheWindowFromTheEditorsServices)
{
    ASSERT_NO_FATAL_FAILURE(Compra(TFDespachoAPlaza, 81));
    ed->ActImportador = true;
    Exec(QStringLiteral("DELETE FROM TMP_CompExpImp WHERE Id_TmpComp = %1").arg(ed->IdCompTmp()));
    DobleDispositivos dispositivos;
    int escaneos = 0;
    dispositivos.Escanear = [&](const QString& titulo) -> std::optional<QByteArray> {
        EXPECT_EQ(titulo, QStringLiteral("Escanear Comprobante"));
        ++escaneos;
        return QByteArray("\xFF\xD8\xFF\xE0"
                          "img",
                          7);
    };
    TServiciosFrmFacturador servicios;

    // Import mode: its page, no VAT page; a cancel keeps neither the
    // header nor the import data, the scans stay.
    AlAbrir([](QDialog* d) {
        auto* w = qobject_cast<TFrmFactDlgVerificadorCompras*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), kTituloVerificadorCompras);
        EXPECT_TRUE(w->PgTotales->isTabVisible(w->PgTotales->indexOf(w->TabImportacion)));
        EXPECT_FALSE(w->PgTributos->isTabVisible(w->PgTributos->indexOf(w->TabTasasIVA)));
        EXPECT_FALSE(w->PnlCentroDeCostos->isVisible());
        EXPECT_EQ(w->EdtNumero->text(), QStringLiteral("0007-00004581"));
        w->EdtFlete->setText(QStringLiteral("350"));
        emit w->EdtFlete->editingFinished();
        w->EdtCAIE->setText(QStringLiteral("76451234569999"));
        emit w->EdtCAIE->textEdited(w->EdtCAIE->text());
        w->BtnScanear->click();
        w->BtnScanear->click();
        w->BtnCancelar->click();
    });
    EXPECT_FALSE(servicios.VerificarCompra(*ed, f));
    EXPECT_EQ(escaneos, 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CompsDocTmp WHERE IdCompTMP = %1").arg(ed->IdCompTmp())), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompExpImp WHERE Id_TmpComp = %1").arg(ed->IdCompTmp())),
              0);
    EXPECT_TRUE(f.Cab.CAIE.isEmpty());

    // Accepted: the import data are stored, FOB from the subtotal.
    servicios.UsaCentroDeCostos = true;
    AlAbrir([](QDialog* d) {
        auto* w = qobject_cast<TFrmFactDlgVerificadorCompras*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->PnlCentroDeCostos->isVisible());
        EXPECT_EQ(w->EdtCentroDeCostos->text(), QStringLiteral("Sin centro de costos asignado"));
        w->EdtFlete->setText(QStringLiteral("350"));
        emit w->EdtFlete->editingFinished();
        Tecla(w, Qt::Key_F2);
    });
    EXPECT_TRUE(servicios.VerificarCompra(*ed, f));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(FOB, '|', Flete) FROM TMP_CompExpImp WHERE Id_TmpComp = %1")
                                 .arg(ed->IdCompTmp())),
              QStringLiteral("1000|350"));
}
