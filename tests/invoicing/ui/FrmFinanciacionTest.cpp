// The financing windows offscreen on the real server: the inspector's
// "Parámetros Financiación" on the demo's financing voucher showing its set
// read-only, a new set derived and saved (and governing the voucher), the
// simulation by F7 with the clock set, the checks of the simulation, and
// the company's conditions created once when missing, their voucher types
// kept through a cancel.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "invoicing/Financiacion.h"
#include "invoicing/ui/FrmFinanciacion.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace trv;
using namespace trv::test;

namespace {

// The cooperative's financing voucher of the demo month and its set.
constexpr qint32 kFinanciacionDemo = 71;
// The F7 test writes this id as a literal 1 in its UPDATE statements, so the constant and that SQL
// change together.
constexpr qint32 kParametrosDemo = 1;

// SetUp builds the company anew for each test, and the tests count on it: one of them deletes
// every row of DatosFinanciacion, another rewrites set 1, and a third expects exactly two sets at
// its end.
class FrmFinanciacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmfinanciacion"), true);
        // UsuarioActivo is shared by the whole process, so what an earlier test left in it is
        // emptied before user 1 is made the active one.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        InstalarFacturacionUi();
    }
    void TearDown() override
    {
        // The clock set by the F7 test is global. It is taken off here, which also runs after a
        // failed ASSERT, so no later test works with 1 December 2026 as its present day.
        SetRelojFinanciacion(nullptr);
        LiberarDataModule();
    }
    // Gives the voucher in the form the inspector's commands take. When the id isn't found the
    // test is marked as failed but goes on with an empty command, so the empty optional is never
    // dereferenced.
    static TComprobanteComando Comp(qint32 id)
    {
        const std::optional<TComprobanteInspector> c = LeerComprobanteInspector(id);
        EXPECT_TRUE(c.has_value());
        return c ? ComprobanteComando(*c) : TComprobanteComando{};
    }
    QString schema;
    // One per test, so the recorded messages start empty; the tests compare the whole list and
    // would otherwise see questions of an earlier test.
    ScriptedSeam seam;
};

// Gives the opened dialog as the parameters window; a dialog of another class records a failure
// and yields null.
TFrmFinanciacionABM* Abm(QDialog* d)
{
    auto* f = qobject_cast<TFrmFinanciacionABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

} // namespace

TEST_F(FrmFinanciacion, TheInspectorShowsTheVouchersSetReadOnly)
{
    // The handler is queued before the command because the command opens the window itself and
    // comes back only once it is closed. That is why each handler of these tests ends by leaving
    // its window.
    AlAbrir([](QDialog* d) {
        TFrmFinanciacionABM* f = Abm(d);
        EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Propiedades Financieras de ")))
            << f->windowTitle().toStdString();
        EXPECT_EQ(f->EdtImporte->text(), QStringLiteral("120.000,00"));
        EXPECT_EQ(f->CmbMetodo->currentText(), QStringLiteral("Acumulativo"));
        EXPECT_EQ(f->CmbAplicacion->currentText(), QStringLiteral("Diaria"));
        EXPECT_EQ(f->EdtPorcInteres->value(), 0.1);
        EXPECT_TRUE(f->Paginas->isTabVisible(f->Paginas->indexOf(f->TabDias)));
        EXPECT_TRUE(f->ChkDias[0]->isChecked());
        EXPECT_FALSE(f->ChkDias[6]->isChecked());
        // One control of each kind stands for the whole form: combo, spin box, check box and memo.
        // The casts give the braced list a single element type, without which the loop doesn't
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(f->CmbMetodo), static_cast<QWidget*>(f->EdtPorcInteres),
                           static_cast<QWidget*>(f->ChkDias[0]), static_cast<QWidget*>(f->MemObservacion)})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_FALSE(f->BtnGenerar->isVisible());
        EXPECT_FALSE(f->GrpBxEmpresa->isVisible());
        EXPECT_EQ(f->MemObservacion->toPlainText(), QStringLiteral("Acordado con el consejo de administración"));
        f->BtnSalir->click();
    });
    // Goes in by the voucher, not by the set's id, so finding the set that governs voucher 71 is
    // tested too.
    const TResultadoComando r = ComandoFinanciacion(Comp(kFinanciacionDemo));
    EXPECT_TRUE(r.TextosMensajes().isEmpty()) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    // Nothing new: no question, no new set.
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), kParametrosDemo);

    // Id 0 opens nothing and leaves the out value.
    qint32 nuevo = 77;
    // 77 is a marker: had the call written 0 or the id of a set, the next check would tell. No
    // handler is queued, so a window opening here would find nobody to close it.
    PrendeFrmFinanciacionABM(QString(), 0, nuevo);
    EXPECT_EQ(nuevo, 77);
}

// Two rounds over the same window: the first answers Yes and must store a second set linked to the
// voucher, the second answers No and must store nothing.
TEST_F(FrmFinanciacion, NewParametersAreSavedOnExitAndGovernTheVoucher)
{
    // Queued ahead of time, since the question comes up while the window is closing, inside the
    // call below.
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        TFrmFinanciacionABM* f = Abm(d);
        f->BtnNuevosParametros->click();
        EXPECT_TRUE(f->EdtPorcInteres->isEnabled());
        EXPECT_TRUE(f->ChkCancela->isEnabled());
        EXPECT_TRUE(f->ChkDias[6]->isEnabled());
        // Method and currency stay locked even for a new set, so the saved row below must repeat
        // the voucher's own, Acumulativo and P.
        EXPECT_FALSE(f->CmbMetodo->isEnabled());
        EXPECT_FALSE(f->CmbDivisa->isEnabled());
        EXPECT_EQ(f->MemObservacion->toPlainText(), QString());
        f->EdtPorcInteres->setValue(0.2);
        f->EdtPorcInteres->setValue(150); // the field stops at 100
        EXPECT_EQ(f->EdtPorcInteres->value(), 100);
        // Typed again because the check of the upper limit left 100 in the field, and the row
        // saved must carry 0.2.
        f->EdtPorcInteres->setValue(0.2);
        // Position 6 of the weekday boxes is Sunday: in the row read below CalculaSabado stays 0
        // and CalculaDomingo becomes 1.
        f->ChkDias[6]->setChecked(true);
        f->MemObservacion->setPlainText(QStringLiteral("Refinanciado en diciembre"));
        f->BtnSalir->click();
    });
    ComandoFinanciacion(Comp(kFinanciacionDemo));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Guardar cambios en los parametros de financiación?")});
    const qint32 id = GetIdFinanciacionFromComprobante(kFinanciacionDemo);
    // An id above 1 means a row was added and set 1 was not overwritten. It is an ASSERT because
    // the query that follows reads the row by this id.
    ASSERT_GT(id, kParametrosDemo);
    // CONCAT_WS skips NULL values together with their separator, so the rate of exchange is
    // wrapped in IFNULL; otherwise the later fields would move one place and the text could not
    // tell which one was missing.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Fecha, Metodo, Aplicacion, PorcInteres, "
                                            "Divisa, IFNULL(CotizacionDivisa, 'null'), CalculaPorVenc, "
                                            "DiaVencimiento, CalculaSabado, CalculaDomingo, Importe, Observacion) "
                                            "FROM FinanciacionParam WHERE Id_FinanciacionParam = %1")
                                 .arg(id)),
              QStringLiteral("5|2026-11-02|Acumulativo|Diaria|0.2|P|null|0|16|0|1|120000|Refinanciado en diciembre"));

    // Refused on exit: nothing saved, the shown set given back.
    seam.clear();
    seam.answerMessage(mrNo);
    AlAbrir([](QDialog* d) {
        TFrmFinanciacionABM* f = Abm(d);
        f->BtnNuevosParametros->click();
        f->BtnSalir->click();
    });
    // Starts at 0 so that the id found afterwards must have been written by the call, unlike the
    // case of id 0, where the out value is left alone.
    qint32 devuelto = 0;
    PrendeFrmFinanciacionABM(QString(), id, devuelto);
    EXPECT_EQ(devuelto, id);
    // The demo's set plus the one saved in the first round; a third row would be the refused one.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM FinanciacionParam")), 2);
}

// The figures are chosen to be worked out by hand: 1000 at 1 % a day on the capital, from 1 to 11
// December, is ten days of 10,00, so 100,00 of interest and a difference of 10 %.
TEST_F(FrmFinanciacion, F7SimulatesFromTheClockToTheChosenDate)
{
    // Saturday and Sunday are switched on because 5 and 6 December 2026 are a weekend inside the
    // ten days, and would not be counted otherwise.
    Conexion().exec(QStringLiteral(
        "UPDATE FinanciacionParam SET Metodo = 'Sobre Capital', PorcInteres = 1, Importe = 1000, CalculaSabado = 1, "
        "CalculaDomingo = 1 WHERE Id_FinanciacionParam = 1"));
    // Both the first day of the calculation and the date offered by the dialog, one year later,
    // come from this clock; with the real one the expected figures would change every day.
    SetRelojFinanciacion([] { return EncodeDate(2026, 12, 1); });
    QString memo;
    // The handlers are nested in the order the windows open: parameters, date, memo. Each one is
    // queued just before the action that opens its window, and the windows close in the reverse
    // order.
    AlAbrir([&memo](QDialog* d) {
        TFrmFinanciacionABM* f = Abm(d);
        AlAbrir([&memo](QDialog* fecha) {
            auto* df = qobject_cast<TFrmDlgFecha*>(fecha);
            // Inside a handler a failed ASSERT leaves only the lambda, not the test.
            ASSERT_NE(df, nullptr);
            EXPECT_EQ(df->windowTitle(), QStringLiteral("Calcular interes al"));
            // Preset one year ahead.
            EXPECT_EQ(df->DtTmPckFecha->date(), QDate(2027, 12, 1));
            df->DtTmPckFecha->setDate(QDate(2026, 12, 11));
            AlAbrir([&memo](QDialog* m) {
                auto* dm = qobject_cast<TFrmMemoDlg*>(m);
                ASSERT_NE(dm, nullptr);
                EXPECT_EQ(dm->windowTitle(), QStringLiteral("Simulación de calculo"));
                // The text is copied out before accepting, as the dialog isn't available once the
                // call has returned.
                memo = dm->MNota->toPlainText();
                dm->cxBtnAceptar->click();
            });
            df->cxBtnAceptar->click();
        });
        Tecla(f, Qt::Key_F7);
        f->BtnSalir->click();
    });
    qint32 nuevo = 0;
    PrendeFrmFinanciacionABM(QString(), kParametrosDemo, nuevo);
    // The pair \r\n comes first in the pattern so that it counts as one line end; with \r first it
    // would give an extra empty line.
    const QStringList lineas = memo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("Importe a Financiar       :      $ 1.000,00"),
                                   QStringLiteral("Tasa de Interes Diaria    :        % 1,0000"),
                                   QStringLiteral("Intereses al 11/12/2026   :        $ 100,00"),
                                   QStringLiteral("Total Diferencia          :         % 10,00")}));

    // A rate of 0 is told and nothing is asked.
    Conexion().exec(QStringLiteral("UPDATE FinanciacionParam SET PorcInteres = 0 WHERE Id_FinanciacionParam = 1"));
    AlAbrir([](QDialog* d) {
        TFrmFinanciacionABM* f = Abm(d);
        f->BtnSimulacion->click();
        // Having no focus widget at all passes too, since QApplication gives null when no window
        // of the program holds the focus, which can happen offscreen.
        EXPECT_TRUE(f->EdtPorcInteres->hasFocus() || QApplication::focusWidget() == nullptr);
        f->BtnSalir->click();
    });
    PrendeFrmFinanciacionABM(QString(), kParametrosDemo, nuevo);
    // The list covers both halves of the test, so it also proves that the simulation by F7 gave no
    // message and that neither exit asked to save.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe indicar un Interes")});
}

TEST_F(FrmFinanciacion, MissingConditionsAreCreatedOnceAndTheirTypesSurviveACancel)
{
    // Without this row the financing window can't start: it gives a message, opens the conditions
    // window first and goes on to the parameters once that one is closed.
    Conexion().exec(QStringLiteral("DELETE FROM DatosFinanciacion"));
    // Tells that the second window really came up; if its handler never ran, the checks inside it
    // would be skipped without a failure.
    bool financiacionAbierta = false;
    AlAbrir([&](QDialog* d) {
        auto* c = qobject_cast<TFrmDatosCondicionesFinanciacion*>(d);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Condiciones de Financiación"));
        // The row is already there while the window is open, before anything is accepted, which is
        // why the cancel further down still leaves one.
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM DatosFinanciacion")), 1);
        // The weekdays follow the application.
        c->CmbAplicacion->setCurrentText(QStringLiteral("Mensual"));
        EXPECT_FALSE(c->ChkDias[0]->isEnabled());
        c->CmbAplicacion->setCurrentText(QStringLiteral("Diaria"));
        EXPECT_TRUE(c->ChkDias[0]->isEnabled());
        // Accepts the voucher types as the picker offers them. Only the accept button is needed,
        // so the cast goes to the base dialog.
        AlAbrir([](QDialog* p) { static_cast<TFrmDlgBase*>(p)->cxBtnAceptar->click(); });
        c->BtnComprobantes->click();
        EXPECT_TRUE(c->BtnComprobantes->toolTip().startsWith(
            QStringLiteral("Comprobante/s a los cuales se les aplica Intereses : \r")));
        c->EdtPorcInteresGral->setValue(3);
        // Waits for the parameters window that follows the cancel. It can run after the outer
        // handler has ended, so it may use the test's own flag by reference but none of the outer
        // handler's locals.
        AlAbrir([&](QDialog* f) {
            financiacionAbierta = qobject_cast<TFrmFinanciacionABM*>(f) != nullptr;
            Abm(f)->BtnSalir->click();
        });
        c->BtnCancelar->click();
    });
    qint32 nuevo = 0;
    PrendeFrmFinanciacionABM(QString(), kParametrosDemo, nuevo);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral(
                                   "Debe establecer configuración previamente antes de Generar una Financiación")});
    EXPECT_TRUE(financiacionAbierta);
    EXPECT_EQ(nuevo, kParametrosDemo);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM DatosFinanciacion")), 1);
    // The types chosen stay; the rate typed before the cancel does not.
    EXPECT_FALSE(Valor<QString>(QStringLiteral("SELECT CompsINAplicaInteres FROM DatosFinanciacion")).isEmpty());
    // IFNULL makes a rate that was never set count as 0, so the check holds for either and fails
    // only if the cancelled 3 was stored.
    EXPECT_EQ(Valor<double>(QStringLiteral("SELECT IFNULL(PorcInteresGral, 0) FROM DatosFinanciacion")), 0);

    // Accepted with F2: the edits are written.
    AlAbrir([](QDialog* d) {
        auto* c = qobject_cast<TFrmDatosCondicionesFinanciacion*>(d);
        ASSERT_NE(c, nullptr);
        c->EdtPorcInteresGral->setValue(2.5);
        c->CmbMetodo->setCurrentText(QStringLiteral("Sobre Capital"));
        Tecla(c, Qt::Key_F2);
    });
    // Opened directly this time: the row exists by now, and nothing of a financing has to follow.
    PrendeFrmDatosCondicionesFinanciacion();
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(Metodo, '|', PorcInteresGral) FROM DatosFinanciacion")),
              QStringLiteral("Sobre Capital|2.5"));
}
