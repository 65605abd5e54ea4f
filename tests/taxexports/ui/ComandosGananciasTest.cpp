// The income-tax commands of the main window driven as a user would, on the
// demo company with a few withholdings of February 2024: the regime chooser,
// the salary withholding from the menu through each real dialog to its
// printed certificate, and form 799/S of a month with both kinds of
// withholding and of a month without any.
#include "core/ui/UiKeys.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Registry.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgPeriodo.h"
#include "core/ui/InputDlgs.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasCodigo.h"
#include "entities/ui/ProveedorEntidades.h"
#include "printing/DestinoPaginas.h"
#include "support/ProveedoresPrueba.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/AFIPForms.h"
#include "taxexports/ui/DlgRG830.h"
#include "taxexports/ui/FrmPpal.h"
#include "taxexports/ui/Recorrido.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

// Answers the modal dialogs that open one after the other: each step gets
// the next new dialog; what is left over or missing fails the test.
class Dialogos {
public:
    using Paso = std::function<void(QDialog*)>;
    // The command under test blocks inside the dialogs it opens, so the answers come from a timer
    // that their event loops keep serving. The object must therefore exist before the command
    // starts and outlive it.
    explicit Dialogos(std::deque<Paso> pasos) : m_pasos(std::move(pasos))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Mirar(); });
        m_timer.start();
    }
    ~Dialogos() { m_timer.stop(); }
    // A step leaves the queue just before it runs, so this is already true while the last dialog
    // is being answered, not only once it has closed.
    bool Terminado() const { return m_pasos.empty(); }
    QStringList Titulos() const { return m_titulos; }

private:
    // One tick answers at most one dialog: the active modal one, if it is visible and not yet
    // marked. The main window is skipped by name, so that it can't use up a step when it is the
    // active modal widget itself.
    void Mirar()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Dialogs live on the stack one after the other, often at the same
        // address: the one answered is marked.
        if (!d || d->property("respondido").toBool() || !d->isVisible() || d == Ppal_Taxes)
            return;
        // Marked before its step runs, so a dialog that stays open after refusing its input is not
        // given the next step. The mark belongs to the object, so a new dialog at the same address
        // starts without it.
        d->setProperty("respondido", true);
        m_titulos << d->windowTitle();
        // With no step left the dialog is closed as well as reported; otherwise its event loop
        // would never return and the test would hang instead of failing.
        if (m_pasos.empty()) {
            ADD_FAILURE() << "unexpected dialog " << d->windowTitle().toStdString();
            d->done(2);
            return;
        }
        Paso p = std::move(m_pasos.front());
        m_pasos.pop_front();
        p(d);
        // An ASSERT inside a step only leaves that lambda, with the dialog still open and the
        // command waiting on it. Closing it here lets the test end. The pointer is still good,
        // because the dialog's own event loop is what is running this tick.
        if (d->isVisible() && ::testing::Test::HasFailure())
            d->done(2);
    }
    std::deque<Paso> m_pasos;
    QStringList m_titulos;
    // Declared last, so it is destroyed first, while the queue that its ticks read still exists.
    QTimer m_timer;
};

// A wrong dialog class is recorded with its real name and comes back as null. ASSERT can't be used
// in a function that returns a value, so the steps check for null themselves before touching any
// control.
template <class T>
T* Como(QDialog* d)
{
    auto* f = qobject_cast<T*>(d);
    EXPECT_NE(f, nullptr) << d->metaObject()->className();
    return f;
}

// F2 goes to the widget with the focus, as typed, so the dialog's own checks still decide. It can
// refuse and stay open, as the empty receipt number shows.
void Aceptar(QDialog* d) { Tecla(Foco(d), Qt::Key_F2); }

// Actions are found by object name under the main window, so this gives null unless that window
// exists. That is why the commands run inside DesdeLaVentanaPrincipal.
QAction* Accion(const char* nombre)
{
    return Ppal_Taxes ? Ppal_Taxes->findChild<QAction*>(QLatin1String(nombre)) : nullptr;
}

// The schema is made once for the suite, so the vouchers one test writes are still there for the
// next. The tests that print certificates therefore compare the highest id before and after
// instead of expecting a fixed one.
class ComandosGanancias : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("uiretgan"), true,
                              {QStringLiteral("tests/taxexports/seeds/retenciones-ganancias.sql")});
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body, which would have no folder to print into.
        ASSERT_TRUE(dir.isValid());
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        // Printed pages go to files in the temporary folder, where the tests can count and read
        // them. The previous destination is kept for TearDown.
        antes = SetDestinoPaginas(&destino);
        localeAntes = QLocale();
        // The amounts the tests read from controls and pages are written the Argentine way, such
        // as "16.830,00", so the default locale is fixed whatever the machine uses.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    // Locale and page destination are process-wide. The destination points at a member of this
    // fixture, so it has to be given back before the fixture is destroyed, or later printing would
    // use a dead object.
    void TearDown() override
    {
        QLocale::setDefault(localeAntes);
        SetDestinoPaginas(antes);
        VaciarRUsuarios(UsuarioActivo);
        LiberarDataModule();
        LiberarVXWinReg();
        LiberarIni();
    }
    // Copies the named sheets from the build's bin folder into the program folder of the test.
    // Which files are copied is part of each case: leaving one out is how a missing sheet is
    // tested. QFile::copy does not overwrite, so a name can be given only once per test.
    static void Formularios(std::initializer_list<const char*> archivos)
    {
        for (const char* f : archivos)
            ASSERT_TRUE(
                QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
                << f;
    }
    // Runs a menu command until its dialogs are all answered.
    void Ejecutar(const char* accion, Dialogos& dialogos)
    {
        QAction* a = Accion(accion);
        ASSERT_NE(a, nullptr) << accion;
        // trigger() runs the command to its end before returning, so steps still queued at this
        // point mean that it stopped early. The titles seen so far then tell where.
        a->trigger();
        EXPECT_TRUE(dialogos.Terminado()) << dialogos.Titulos().join(QLatin1Char('|')).toStdString();
    }

    static inline QString schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
    // Gives back the company prompt the tests install.
    RestauraProveedor<TProveedorEntidades> restauraEntidades;
    QTemporaryDir dir;
    // Built from the path of dir, so it has to stay declared after it: members are initialised in
    // the order of their declaration.
    TDestinoPaginasArchivo destino{dir.path()};
    TDestinoPaginas* antes = nullptr;
    QLocale localeAntes;
};

} // namespace

TEST_F(ComandosGanancias, RegimeChooserListsByCodeShowsRateMinimumAndScale)
{
    // Starts at a value that is no expected result, so the 0 checked after Escape must have been
    // written by the call.
    int id = 7;
    AlAbrir([](QDialog* d) {
        auto* f = Como<TFrmDlgRG830>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione RG830"));
        QStringList codigos;
        for (const TRRetGanRG830& r : f->Regimenes())
            codigos << r.Codigo;
        // The order is by the number of the code, not by its text: as text, "116" would come
        // before "19".
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("19"), QStringLiteral("21"), QStringLiteral("25"),
                                        QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("78"),
                                        QStringLiteral("94"), QStringLiteral("116")}));
        EXPECT_EQ(f->CbxConcepto->currentText(),
                  QStringLiteral("19 - Intereses por operaciones realizadas en entidades financieras"));
        EXPECT_EQ(f->EdtTasa->text(), QStringLiteral("3,00"));
        EXPECT_EQ(f->EdtMinimo->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(f->GrpEscala->isEnabled());
        EXPECT_EQ(f->GrdEscala->rowCount(), 0);
        EXPECT_FALSE(f->LblSinEscala->isHidden());
        // Commissions withhold by scale.
        f->CbxConcepto->setCurrentIndex(2);
        EXPECT_EQ(f->EdtMinimo->text(), QStringLiteral("16.830,00"));
        // Fatal, because the cells read below, up to row 7, would be null pointers in a shorter
        // table.
        ASSERT_EQ(f->GrdEscala->rowCount(), 8);
        EXPECT_EQ(f->GrdEscala->item(1, 0)->text(), QStringLiteral("8.000,00"));
        EXPECT_EQ(f->GrdEscala->item(1, 2)->text(), QStringLiteral("400,00"));
        EXPECT_EQ(f->GrdEscala->item(7, 3)->text(), QStringLiteral("31,00"));
        EXPECT_TRUE(f->LblSinEscala->isHidden());
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmDlgRG830(QString(), id), 2);
    EXPECT_EQ(id, 0);

    // F2 on the list accepts the regime on it.
    AlAbrir([](QDialog* d) {
        auto* f = Como<TFrmDlgRG830>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), kTituloRG830Devolucion);
        // Index 5 of the list checked above is code 78. The key is then sent to the list itself,
        // so the list has to let F2 through to the dialog.
        f->CbxConcepto->setCurrentIndex(5);
        f->CbxConcepto->setFocus();
        Tecla(f->CbxConcepto, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmDlgRG830(kTituloRG830Devolucion, id), 1);
    // The id handed back is the key of the regime's row, neither its code (78) nor its place in
    // the list (5).
    EXPECT_EQ(id, 6); // code 78
}

// "Retención por Sueldo" from the menu: the employee by code, the date, the
// receipt, the base and the amount; the certificate printed on its form.
TEST_F(ComandosGanancias, SalaryWithholdingFromTheMenuPrintsItsCertificate)
{
    InstalarEntidadesUi();
    Formularios({"forms.ini", "certret.frm"});
    const qint32 ultimo = Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    // The steps stand in the order in which the command opens its dialogs. One dialog more or less
    // shifts the rest, and the title and class checks then fail at the first that doesn't match.
    Dialogos dialogos({
        [](QDialog* d) {
            auto* f = Como<TFrmEmpresasCodigo>(d);
            ASSERT_NE(f, nullptr);
            f->EdtCodigo->setText(QStringLiteral("E9601"));
            // setText raises no editingFinished, so the search is called here, and the company
            // found is checked before accepting.
            f->BuscarCodigo();
            EXPECT_EQ(f->Elegida().IdEmpresa, 9601);
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloFechaRetencion);
            auto* f = Como<TFrmDlgFecha>(d);
            ASSERT_NE(f, nullptr);
            f->DtTmPckFecha->setDate(QDate(2024, 3, 5));
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloNroReciboSueldo);
            auto* f = Como<TFrmLinea>(d);
            ASSERT_NE(f, nullptr);
            Aceptar(d); // empty: refused, the dialog stays
            EXPECT_TRUE(d->isVisible());
            // Only the digits are kept, padded with zeros to twelve places: "A-12 34" is stored as
            // 000000001234 in the concept checked below.
            f->EditLinea->setText(QStringLiteral("A-12 34"));
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloBaseImponible);
            auto* f = Como<TFrmFloatDlg>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_GE(f->JvCalcEdit->minimum(), 0.0); // no negatives
            f->JvCalcEdit->setValue(1000);
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloMontoRetencion);
            auto* f = Como<TFrmFloatDlg>(d);
            ASSERT_NE(f, nullptr);
            f->JvCalcEdit->setValue(35);
            Aceptar(d);
        },
    });
    DesdeLaVentanaPrincipal([&] { Ejecutar("dxBarLargBtnRetGanPorSueldo", dialogos); });

    const qint32 id = Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    ASSERT_GT(id, ultimo);
    // The columns are joined into one text so a single comparison covers the row. CONCAT_WS skips
    // nulls, so a column left null shifts the text and fails too. FORMAT with en_US fixes the
    // separators whatever the test's locale.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, NroPtoVta, Concepto, "
                                            "FORMAT(Total, 2, 'en_US'), Estado, Id_Empresa) FROM Comprobantes "
                                            "WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("100|2024|Recibo de Sueldo Nro. 000000001234|35.00|20|9601"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', CodigoRegimen, Id_Tributo, Id_GrupoAFIP, "
                                            "Id_TipoAnticipoTributo, FORMAT(Importe, 2, 'en_US')) FROM "
                                            "ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("160|4|1|2|35.00"));
    // Fatal, since the first document is read next. The last message is shown because it may tell
    // why nothing was printed.
    ASSERT_EQ(destino.Documentos().size(), 1) << seam.lastMessage().toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so the name is found
    // however the page text was split.
    const QString texto = PdfText(destino.Documentos()[0].archivo).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("GOMEZ MARIA LAURA"))) << texto.toStdString();
}

// "Retencion por Devolución" by a supplier's credit note from the menu: the
// kind box, the supplier, the note from the list (its net amount proposed
// as the base), the regime chooser, the refunded withholding, the date and
// the amounts; a certificate of -150 applied to the refunded withholding.
TEST_F(ComandosGanancias, RefundByCreditNoteFromTheMenuIsAppliedToTheRefundedWithholding)
{
    InstalarEntidadesUi();
    Formularios({"forms.ini", "certret.frm"});
    const qint32 ultimo = Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    // Makes the step for a list dialog: check its title, go to the voucher with this id and
    // accept. Id and title are captured by value, because the step runs long after this call has
    // returned.
    auto elegir = [](qint32 id, const QString& titulo) {
        return Dialogos::Paso([id, titulo](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), titulo);
            auto* f = Como<TFrmComprobantesMuestra>(d);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->Localizar(id)) << id;
            Aceptar(d);
        });
    };
    // The box asking for the kind of refund is not among these steps: it is a message, answered
    // through the seam further down.
    Dialogos dialogos({
        [](QDialog* d) {
            auto* f = Como<TFrmEmpresasCodigo>(d);
            ASSERT_NE(f, nullptr);
            f->EdtCodigo->setText(QStringLiteral("P9602"));
            f->BuscarCodigo();
            EXPECT_EQ(f->Elegida().IdEmpresa, 9602);
            Aceptar(d);
        },
        elegir(9618, kTituloNotasCredito),
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloRG830Devolucion);
            ASSERT_NE(Como<TFrmDlgRG830>(d), nullptr);
            // Accepted without choosing, so the 78 stored at the end is the regime the dialog
            // itself opened on.
            Aceptar(d);
        },
        elegir(9611, kTituloRetencionOriginal),
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloFechaDevolucion);
            auto* f = Como<TFrmDlgFecha>(d);
            ASSERT_NE(f, nullptr);
            f->DtTmPckFecha->setDate(QDate(2024, 3, 22));
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloMontoOrigen);
            auto* f = Como<TFrmFloatDlg>(d);
            ASSERT_NE(f, nullptr);
            // The base is proposed from the chosen credit note and accepted unchanged; it comes
            // back below as 2,000.00 in BaseImp.
            EXPECT_DOUBLE_EQ(f->JvCalcEdit->value(), 2000);
            Aceptar(d);
        },
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), kTituloMontoRetencion);
            auto* f = Como<TFrmFloatDlg>(d);
            ASSERT_NE(f, nullptr);
            // Typed as a positive amount. The voucher stores it as -150.00, while its tax line
            // keeps 150.00 and carries the sign in EsDevolucion = 1.
            f->JvCalcEdit->setValue(150);
            Aceptar(d);
        },
    });
    DesdeLaVentanaPrincipal([&] {
        // Drops what was recorded while the window opened, so event 0 is the command's own first
        // box. The answer has to be queued before the command runs, since the box is asked in the
        // middle of it.
        seam.clear();
        seam.answerMessage(mrNo); // " N.Crédito "
        Ejecutar("dxBarLrgBtnGanImpRetGanDevolucion", dialogos);
        ASSERT_FALSE(seam.events().isEmpty());
        EXPECT_EQ(seam.events()[0].caption, kTituloTipoDevolucion);
        EXPECT_EQ(seam.events()[0].text, kTextoTipoDevolucion);
    });

    const qint32 id = Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    ASSERT_GT(id, ultimo);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, NroPtoVta, Concepto, "
                                            "FORMAT(Total, 2, 'en_US'), FORMAT(SubTotal, 2, 'en_US'), Estado) "
                                            "FROM Comprobantes WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("100|2024|Nota de Credito 000000000000|-150.00|-150.00|20"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', CodigoRegimen, Concepto, EsDevolucion, "
                                            "FORMAT(BaseImp, 2, 'en_US'), FORMAT(Importe, 2, 'en_US')) FROM "
                                            "ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("78|Ret.Ganancias - Devolución|1|2,000.00|150.00"));
    // The link must name 9611, the withholding picked in the second list. Its applied amount is
    // expected as 1,250.00, which is not the 150 typed.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_ComprobanteAfectado, "
                                            "FORMAT(ImporteAplicado, 2, 'en_US'), FORMAT(SaldoPos, 2), Estado) "
                                            "FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("9611|1,250.00|0.00|20"));
    EXPECT_EQ(destino.Documentos().size(), 1) << seam.lastMessage().toStdString();
}

// Form 799/S from the menu: the sheet's date and the month; February prints
// both lines, May says there is nothing.
TEST_F(ComandosGanancias, Form799sFromTheMenuPrintsTheMonthOrSaysThereIsNothing)
{
    Formularios({"forms.ini", "f799s.frm"});
    // Makes the step that picks a month of 2024. The month box counts from 0, so mes(2) selects
    // index 1, February.
    auto mes = [](int m) {
        return Dialogos::Paso([m](QDialog* d) {
            auto* f = Como<TFrmDlgPeriodo>(d);
            ASSERT_NE(f, nullptr);
            f->CmbxMes->setCurrentIndex(m - 1);
            f->CmbxAno->setCurrentText(QStringLiteral("2024"));
            Aceptar(d);
        });
    };
    // Accepts the proposed date as it is. The same step is copied into both queues below.
    auto fecha = Dialogos::Paso([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), kTituloFechaFormulario);
        Aceptar(d);
    });
    {
        // The block ends this queue and its timer before the second one is made. Two live timers
        // would compete for the same dialogs, and the one with no steps left would report them as
        // unexpected.
        Dialogos dialogos({fecha, mes(2)});
        DesdeLaVentanaPrincipal([&] { Ejecutar("dxBarLargeBtnSiapGanImpForm799sPagoACuenta", dialogos); });
    }
    ASSERT_EQ(destino.Documentos().size(), 1) << seam.lastMessage().toStdString();
    EXPECT_EQ(destino.Documentos()[0].titulo, QStringLiteral("AFIPForm799s Periodo 02/2024"));
    const QString texto = PdfText(destino.Documentos()[0].archivo).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("217 027 027 Impuesto a las Ganancias 1.330,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("767 027 027 Impuesto al Valor Agregado 630,50"))) << texto.toStdString();

    // Forgets February's messages, so the one looked for below can only come from May.
    seam.clear();
    {
        Dialogos dialogos({fecha, mes(5)});
        DesdeLaVentanaPrincipal([&] { Ejecutar("dxBarLargeBtnSiapGanImpForm799sPagoACuenta", dialogos); });
    }
    // Still the one document of February: May asked for its date and month but printed nothing.
    EXPECT_EQ(destino.Documentos().size(), 1);
    EXPECT_TRUE(seam.messages().contains(MensajeSinRetencionesPeriodo(QStringLiteral("05/2024"))))
        << seam.messages().join(QLatin1Char('|')).toStdString();
}

// Without the file of its sheet, form 799/S says so and asks nothing.
TEST_F(ComandosGanancias, Form799sWithoutItsSheetSaysSo)
{
    Formularios({"forms.ini"});
    // An empty queue turns any dialog into a failure, which is how "asks nothing" is checked.
    Dialogos dialogos({});
    DesdeLaVentanaPrincipal([&] {
        seam.clear();
        Ejecutar("dxBarLargeBtnSiapGanImpForm799sPagoACuenta", dialogos);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_TRUE(
            seam.lastMessage().startsWith(QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión")))
            << seam.lastMessage().toStdString();
    });
    EXPECT_TRUE(destino.Documentos().isEmpty());
}
