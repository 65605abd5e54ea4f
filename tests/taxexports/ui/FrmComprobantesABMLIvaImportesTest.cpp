// "ABM de Comprobantes" offscreen: the "Totales" and "Detalle" tabs driven
// through their buttons and dialogs. A purchase invoice gets a 10.5 % rate,
// a gross-income perception of Buenos Aires and two lines (one removed, the
// other edited), then is saved or cancelled; the line dialog's keys and
// states; the button states of both modes.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "entities/Proveedores.h"
#include "invoicing/ui/DlgPercepciones.h"
#include "invoicing/ui/DlgTasaIVA.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "taxexports/ui/FrmDlgComprobanteDetalle.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Tests of the voucher window and its dialogs over one company schema. Data saved by one test
// stays for the next: the first test rewrites voucher 33, and the window test that follows opens
// voucher 32 and cancels. A new test should not count on the original amounts of voucher 33.
class FrmComprobantesABMLIvaImportesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmabmlivaimp"), true));
        AdminSql(*schema,
                 QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 6, NULL, 20)"));
        AdminSql(*schema, QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0"));
        // Points price type 2 to the column PrecioVenta2, where article 100 has 10. The line
        // totals below rest on that price: 3 units give 30.00.
        AdminSql(*schema,
                 QStringLiteral("UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta2' WHERE TIPO = 2"));
        // Article 100 can be found by its short or its long code. Article 102 has Estado 21
        // instead of 20, and the line dialog refuses it as inactive.
        AdminSql(*schema, QStringLiteral(
                              "INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, "
                              "TipoArticulo, Rubro, Id_TasaIVA, PorcentajeAlicuotaIVA, GravadoIVA, Divisa, "
                              "CostoUltimaCompra, PrecioVenta2, Estado) VALUES "
                              "(100, 1, 'PIN-20L', 'PINTURA-LATEX-20L', 'Pintura látex blanca 20 l', 1, 2, 5, 21, 100, "
                              "'P', 41000, 10, 20), "
                              "(102, 1, 'PIN-VIE', 'PINTURA-VIEJA-4L', 'Pintura discontinuada 4 l', 1, 2, 5, 21, 100, "
                              "'P', 9000, 12, 21)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is global state that outlives a test, so it is emptied before user 1 is
        // set again on the new connection.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString Texto(const QString& sql) { return Valor<QString>(sql); }
    // What the save may change of voucher 33, in one line.
    static QString Huella()
    {
        // The groups are ordered so that equal data gives equal text. A rate reads as id, base,
        // VAT and state, so 4:1800:189:20 is rate 4 with 189 of VAT on 1800. A voucher without
        // lines ends in a dash.
        return Texto(QStringLiteral(
            "SELECT CONCAT_WS('|', SubTotal, NetoGravado, IVA, Total, ImpRetPercIngBrutos, "
            "(SELECT GROUP_CONCAT(CONCAT(Id_TasaIVA, ':', BaseImp, ':', ImporteIVA, ':', Estado) ORDER BY Id_TasaIVA) "
            "   FROM ComprobantesTasasIva WHERE Id_Comprobante = 33), "
            "(SELECT GROUP_CONCAT(CONCAT(Id_Tributo, ':', Id_Provincia, ':', Importe, ':', Estado) "
            "   ORDER BY Id_OtroTributo) FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = 33), "
            "(SELECT IFNULL(GROUP_CONCAT(CONCAT(CodigoArticulo, ':', Cantidad, ':', Precio) ORDER BY Id_Venta), '-') "
            "   FROM ComprobantesDetalles WHERE Id_Comprobante = 33)) "
            "FROM Comprobantes WHERE Id_Comprobante = 33"));
    }
    static inline QString* schema = nullptr;
};

TFrmComprobantesABMLIva* Forma(QDialog* d)
{
    auto* f = qobject_cast<TFrmComprobantesABMLIva*>(d);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and callers must check for null themselves before using the window.
    EXPECT_NE(f, nullptr);
    return f;
}

// An amount as shown, with a point for the workstation's decimal separator.
QString Punto(QString s) { return s.replace(DecimalSeparator(), QLatin1Char('.')); }

void Salir(QLineEdit* e, const QString& texto)
{
    // Setting the text from code neither emits editingFinished nor consults the validator. The
    // signal is therefore emitted by hand, and the tests that care about limits ask the validator
    // directly.
    e->setText(texto);
    emit e->editingFinished();
}

// Runs `f` on the next modal dialog of type T as soon as it shows; dialogs
// that follow one another are waited for in turn.
template <class T>
void Cuando(std::function<void(T*)> f, int intentos = 400)
{
    // The timer fires inside the event loop of the modal dialog, which is how the test acts while
    // the opening call is still blocked. With 400 retries of 5 ms, it waits at least 2 seconds
    // before giving up.
    QTimer::singleShot(5, [f, intentos] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        // The cast also gives null while a dialog of another type is on top, so a handler can be
        // armed before the previous dialog has closed.
        if (!d || !d->isVisible()) {
            if (intentos > 0)
                Cuando<T>(f, intentos - 1);
            else
                ADD_FAILURE() << "the dialog did not open";
            return;
        }
        f(d);
        // After a failure the handler may have returned early and left the dialog open. Closing it
        // lets the blocked call return, so the test ends as failed instead of hanging.
        if (d->isVisible() && ::testing::Test::HasFailure())
            d->done(0);
    });
}

// Accepts the amount dialog with the value given (or as proposed).
void AceptaImporte(std::optional<double> valor, double* propuesto = nullptr)
{
    // This arms the handler and returns at once, so it must be called before the action that opens
    // the dialog. The variable behind `propuesto` is written later and must still exist then.
    Cuando<TFrmFloatDlg>([valor, propuesto](TFrmFloatDlg* f) {
        QDialog* d = f;
        if (propuesto)
            *propuesto = f->JvCalcEdit->value();
        // The proposal is read above before it is overwritten. Without a value the dialog is
        // accepted with its own figure.
        if (valor)
            f->JvCalcEdit->setValue(*valor);
        Tecla(Foco(d), Qt::Key_F2);
    });
}

void Elige(QComboBox* c, int dato)
{
    const int i = c->findData(dato);
    // On a missing entry this leaves the helper alone; the calling handler goes on with the old
    // choice and its later checks fail too.
    ASSERT_GE(i, 0);
    c->setCurrentIndex(i);
    // Qt emits activated for a choice made by the user and not for a change of index from code, so
    // it is emitted here for the dialog to react.
    emit c->activated(i);
}

// The line dialog: a code typed and left, then the quantity.
void AceptaLinea(const QString& codigo, const QString& cantidad)
{
    // An empty code leaves the article of the line as it is, which is how an existing line is
    // edited by quantity alone.
    Cuando<TFrmDlgComprobanteDetalle>([codigo, cantidad](TFrmDlgComprobanteDetalle* f) {
        QDialog* d = f;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione un Ítem"));
        if (!codigo.isEmpty())
            Salir(f->JvEditCod, codigo);
        f->JvCalcEdtCant->setText(cantidad);
        // setText does not emit textEdited, so typing is imitated by emitting it before
        // editingFinished.
        emit f->JvCalcEdtCant->textEdited(cantidad);
        emit f->JvCalcEdtCant->editingFinished();
        Tecla(Foco(d), Qt::Key_F2);
    });
}

} // namespace

TEST_F(FrmComprobantesABMLIvaImportesTest, RatePerceptionAndLinesAreSavedOrCancelled)
{
    // The cancelled round goes first because the saved one changes voucher 33 for good. Both
    // rounds perform the same edits and differ in how they leave edit mode.
    for (const bool graba : {false, true}) {
        SCOPED_TRACE(graba);
        const QString antes = Huella();
        ScriptedSeam seam;
        AlAbrir([&](QDialog* d) {
            TFrmComprobantesABMLIva* f = Forma(d);
            ASSERT_NE(f, nullptr);
            f->BtnEdita->click();
            // The voucher already has 8200 at rate 5 with 1722 of VAT. A subtotal of 10000 leaves
            // 10000 - 8200 = 1800 for the new rate, and 10.5 % of 1800 is 189.
            Salir(f->EdtSubTotal, QStringLiteral("10000"));
            // The net proposed is what the rates leave untaxed; the rate picker
            // starts on rate 5; the VAT is 10.5 % of the net.
            double propuesto = 0;
            double ivaPropuesto = 0;
            Cuando<TFrmFloatDlg>([&](TFrmFloatDlg* n) {
                QDialog* d1 = n;
                propuesto = n->JvCalcEdit->value();
                // Each handler arms the next one before pressing F2, because the following dialog
                // opens once the current one is accepted: net, then rate, then VAT. The click
                // below returns after the whole chain, so the variables captured by reference are
                // still alive.
                Cuando<TDlgTasaIVA>([&](TDlgTasaIVA* t) {
                    QDialog* d2 = t;
                    EXPECT_EQ(t->TasaElegida(), 5);
                    t->CbxTasa->setCurrentIndex(t->CbxTasa->findData(4));
                    AceptaImporte(std::nullopt, &ivaPropuesto);
                    Tecla(Foco(d2), Qt::Key_F2);
                });
                Tecla(Foco(d1), Qt::Key_F2);
            });
            f->BtnNuevaTasa->click();
            EXPECT_NEAR(propuesto, 1800, 1e-9);
            EXPECT_NEAR(ivaPropuesto, 189, 1e-9);
            EXPECT_EQ(f->GrdTasasIva->rowCount(), 2);
            EXPECT_EQ(Punto(f->EdtGravado->text()), QStringLiteral("10000.00"));
            // 1722 of the existing rate plus 189 of the new one.
            EXPECT_EQ(Punto(f->EdtIVA->text()), QStringLiteral("1911.00"));

            Cuando<TDlgPercepciones>([&](TDlgPercepciones* p) {
                QDialog* d1 = p;
                EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccione la Percepción"));
                EXPECT_EQ(p->EdtBaseImp->text(), TextoImporte(10000));
                Elige(p->CbxTributo, 2);
                EXPECT_TRUE(p->CbxProvincia->isVisibleTo(p));
                Elige(p->CbxProvincia, 2);
                EXPECT_EQ(p->EdtConcepto->text(), QStringLiteral("Impuestos provinciales Buenos Aires"));
                // 3 % of the base of 10000 gives the 300.00 expected below.
                Salir(p->EdtPorc, QStringLiteral("3"));
                EXPECT_EQ(Punto(p->EdtImporte->text()), QStringLiteral("300.00"));
                Tecla(Foco(d1), Qt::Key_F2);
            });
            f->BtnNuevaPerc->click();
            // The perception of 246 that the voucher already had, plus the new one of 300.
            EXPECT_EQ(f->GrdPercepciones->rowCount(), 2);
            EXPECT_EQ(Punto(f->EdtTotal->text()), QStringLiteral("12457.00")); // 10000 + 1911 + 246 + 300

            f->Tabs->setCurrentIndex(1);
            EXPECT_TRUE(f->BtnAgregarDet->isEnabled());
            EXPECT_FALSE(f->BtnEditaDet->isEnabled());
            AceptaLinea(QStringLiteral("PIN-20L"), QStringLiteral("3"));
            f->BtnAgregarDet->click();
            EXPECT_EQ(Punto(f->PieDetalle->text()), QStringLiteral("30.00"));
            // The long code finds the same article, so the footer grows by 2 x 10, from 30.00 to
            // 50.00.
            AceptaLinea(QStringLiteral("PINTURA-LATEX-20L"), QStringLiteral("2"));
            f->BtnAgregarDet->click();
            ASSERT_EQ(f->GrdDetalle->rowCount(), 2);
            EXPECT_EQ(Punto(f->PieDetalle->text()), QStringLiteral("50.00"));
            EXPECT_TRUE(f->BtnEditaDet->isEnabled());
            // Both lines hold PIN-20L, so the message cannot tell which one is being removed; the
            // row selected here decides it.
            f->GrdDetalle->setCurrentCell(1, 0);
            f->BtnEliminarDet->click();
            EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar item PIN-20L ?."));
            ASSERT_EQ(f->GrdDetalle->rowCount(), 1);
            f->GrdDetalle->setCurrentCell(0, 0);
            AceptaLinea(QString(), QStringLiteral("5"));
            f->BtnEditaDet->click();
            // Quantity 5 at the kept price of 10. The line that remains is changed in place and no
            // second one is added.
            EXPECT_EQ(Punto(f->GrdDetalle->item(0, 4)->text()), QStringLiteral("50.00"));

            if (graba)
                Tecla(Foco(d), Qt::Key_F2);
            else
                f->BtnCancelar->click();
            // Saving and cancelling both end in consultation mode with the editing buttons
            // disabled, so these checks serve both rounds.
            EXPECT_EQ(f->PnlEstado3->text(), QStringLiteral("Modo Consulta"));
            EXPECT_FALSE(f->BtnAgregarDet->isEnabled());
            EXPECT_FALSE(f->BtnNuevaTasa->isEnabled());
            f->BtnSalir->click();
        });
        EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(33), 1);
        // The database is read after the window has closed. The 546 is 246 + 300, and the line of
        // 5 x 10 = 50 does not alter the subtotal of 10000 or the total of 12457. A cancelled
        // round must leave the earlier text unchanged.
        if (graba)
            EXPECT_EQ(Huella(), QStringLiteral("10000|10000|1911|12457|546|4:1800:189:20,5:8200:1722:20|"
                                               "2:21:246:20,2:2:300:20|PIN-20L:5:10"));
        else
            EXPECT_EQ(Huella(), antes);
    }
}

// No unit provides the article finder while it lives, whatever an earlier
// test of the same program installed (the main window installs them all).
struct SinBuscadorDeArticulos {
    // The address of the provider in use is kept before the empty one takes its place; the other
    // order would lose it.
    SinBuscadorDeArticulos() : antes(&Proveedor<TProveedorArticulos>::Actual())
    {
        Proveedor<TProveedorArticulos>::Registrar(ninguno);
    }
    // Restoring in the destructor also covers a test that an assertion ends early. Copying is
    // disabled because a copy would restore the provider a second time.
    ~SinBuscadorDeArticulos() { Proveedor<TProveedorArticulos>::Registrar(*antes); }
    SinBuscadorDeArticulos(const SinBuscadorDeArticulos&) = delete;
    SinBuscadorDeArticulos& operator=(const SinBuscadorDeArticulos&) = delete;
    // Registered by the constructor and held as a member, so it exists until the destructor has
    // put the earlier provider back.
    TProveedorArticulos ninguno;
    TProveedorArticulos* antes;
};

TEST_F(FrmComprobantesABMLIvaImportesTest, LineDialogKeysAndStates)
{
    ScriptedSeam seam;
    const SinBuscadorDeArticulos sinBuscador;
    // A new line: quantity 1, price 0, OK disabled; F2 does nothing then.
    TRCompDetalle cd;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgComprobanteDetalle*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Número Comprobante"));
        EXPECT_EQ(f->JvCalcEdtCant->text(), QStringLiteral("1.00"));
        EXPECT_EQ(f->JvCalcEditPU->text(), QStringLiteral("0.00"));
        EXPECT_FALSE(f->cxBtnAceptar->isEnabled());
        // With OK disabled the key must not close the dialog, otherwise a line without an article
        // would be accepted.
        Tecla(Foco(d), Qt::Key_F2);
        EXPECT_TRUE(d->isVisible());
        // An inactive article is reported in the status bar and OK stays disabled. The valid code
        // typed next clears the notice and enables it.
        Salir(f->JvEditCod, QStringLiteral("PIN-VIE"));
        EXPECT_EQ(f->StBar->currentMessage(), QStringLiteral("El Artículo \"PIN-VIE\" se encuentra desactivo."));
        EXPECT_FALSE(f->cxBtnAceptar->isEnabled());
        Salir(f->JvEditCod, QStringLiteral("PIN-20L"));
        EXPECT_TRUE(f->StBar->currentMessage().isEmpty());
        EXPECT_TRUE(f->cxBtnAceptar->isEnabled());
        EXPECT_EQ(f->JvEditDesc->text(), QStringLiteral("Pintura látex blanca 20 l"));
        // A total of 100 over quantity 4.
        f->JvCalcEdtCant->setText(QStringLiteral("4"));
        emit f->JvCalcEdtCant->textEdited(QStringLiteral("4"));
        emit f->JvCalcEdtCant->editingFinished();
        // A typed total sets the unit price from the quantity at hand, so the quantity comes
        // first: 100 / 4 = 25, which replaces the article's price of 10.
        f->JvCalcEditTtl->setText(QStringLiteral("100"));
        emit f->JvCalcEditTtl->textEdited(QStringLiteral("100"));
        emit f->JvCalcEditTtl->editingFinished();
        EXPECT_EQ(f->JvCalcEditPU->text(), QStringLiteral("25.00"));
        // Quantities outside the limits cannot be typed.
        int pos = 0;
        QString negativo = QStringLiteral("-1");
        // The validator may answer invalid or merely incomplete for a negative number; either way
        // the field does not accept it as a finished entry.
        EXPECT_NE(f->JvCalcEdtCant->validator()->validate(negativo, pos), QValidator::Acceptable);
        // F8 without the article finder tells it is not available yet.
        Tecla(Foco(d), Qt::Key_F8);
        Tecla(Foco(d), Qt::Key_F2);
    });
    ASSERT_TRUE(PrendeFrmDlgComprobanteDetalle(QString(), 2, cd));
    EXPECT_EQ(cd.IdArticulo, 100);
    EXPECT_EQ(cd.CodigoArticulo.str(), QStringLiteral("PIN-20L"));
    EXPECT_DOUBLE_EQ(cd.Cantidad, 4);
    EXPECT_DOUBLE_EQ(cd.Precio, 25);
    // 4 x 25 = 100, and the article's 21 % on it gives 21 of VAT. The cost of 41000 comes from the
    // article and not from the typed price.
    EXPECT_DOUBLE_EQ(cd.NetoGravado, 100);
    EXPECT_DOUBLE_EQ(cd.ImporteIVA, 21);
    EXPECT_DOUBLE_EQ(cd.PrecioCosto, 41000);
    // The notice about the inactive article stayed in the status bar, so it does not count here.
    EXPECT_EQ(seam.messages().size(), 1); // the finder's notice

    // Cancelled: the caller's record is untouched.
    const TRCompDetalle antes = cd;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgComprobanteDetalle*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->cxBtnAceptar->isEnabled()); // the line has an article
        // The unknown code is typed before Escape, so the comparison below proves that an edit
        // made in the dialog does not reach the caller's record.
        Salir(f->JvEditCod, QStringLiteral("NO-EXISTE"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_FALSE(PrendeFrmDlgComprobanteDetalle(QString(), 2, cd));
    EXPECT_EQ(cd, antes);
}

TEST_F(FrmComprobantesABMLIvaImportesTest, ButtonsFollowTheModeAndTheAssistant)
{
    ScriptedSeam seam;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        // The window opens in consultation mode, where none of these buttons may work.
        for (QPushButton* b : {f->BtnNuevaTasa, f->BtnEliminarTasa, f->BtnNuevaPerc, f->BtnNuevoCpto, f->BtnAgregarDet,
                               f->BtnEliminarDet, f->BtnEditaDet, f->BtnAsignarCodigo})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(f->VacioDetalle->isHidden());
        EXPECT_EQ(Punto(f->PieDetalle->text()), QStringLiteral("0.00"));
        EXPECT_TRUE(f->VacioTasasIva->isHidden());
        f->BtnEdita->click();
        EXPECT_TRUE(f->BtnAgregarDet->isEnabled());
        // Editing a line needs a line to act on and this voucher has none, so the button stays
        // disabled even in edit mode.
        EXPECT_FALSE(f->BtnEditaDet->isEnabled());
        EXPECT_FALSE(f->BtnAsignarCodigo->isEnabled());
        EXPECT_FALSE(f->EdtGravado->isEnabled());
        // The click turns the assistant off. The amounts it was computing then open for typing by
        // hand.
        f->ChkAsistente->click();
        EXPECT_TRUE(f->EdtGravado->isEnabled());
        EXPECT_TRUE(f->EdtIVA->isEnabled());
        EXPECT_TRUE(f->EdtNoGravado->isEnabled());
        // Without the assistant nothing is recomputed.
        Salir(f->EdtSubTotal, QStringLiteral("9000"));
        // The total keeps its earlier value although the subtotal has just become 9000.
        EXPECT_EQ(Punto(f->EdtTotal->text()), QStringLiteral("532980.00"));
        f->ChkAsistente->click();
        // With the assistant on again, a subtotal of 0 is answered with a message asking for the
        // amount.
        Salir(f->EdtSubTotal, QStringLiteral("0"));
        EXPECT_EQ(seam.lastMessage(), kDebeCompletarSubTotal);
        // Leaves edit mode without saving, so the typed subtotals do not reach voucher 32.
        f->BtnCancelar->click();
        f->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(32), 1); // a purchase without lines
}

TEST_F(FrmComprobantesABMLIvaImportesTest, TaxDialogsAndRatePicker)
{
    ScriptedSeam seam;
    // Perception with base 1000 at 3.5 %; another kind hides the province.
    TROtrosTributos ot;
    ot.BaseImp = 1000;
    AlAbrir([](QDialog* d) {
        auto* p = qobject_cast<TDlgPercepciones*>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Otra percepción"));
        EXPECT_FALSE(p->CbxProvincia->isVisibleTo(p));
        Elige(p->CbxTributo, 2);
        Elige(p->CbxProvincia, 4);
        EXPECT_EQ(p->EdtConcepto->text(), QStringLiteral("Impuestos provinciales Córdoba"));
        // Changing the kind after choosing province 4 hides the province and rewrites the concept.
        // The record must come back with province 0, not with the earlier choice.
        Elige(p->CbxTributo, 3);
        EXPECT_FALSE(p->CbxProvincia->isVisibleTo(p));
        EXPECT_EQ(p->EdtConcepto->text(), QStringLiteral("Perc. Impuestos municipales"));
        int pos = 0;
        QString mucho = QStringLiteral("150");
        EXPECT_NE(p->EdtPorc->validator()->validate(mucho, pos), QValidator::Acceptable);
        // 3.5 % of the base of 1000 is 35.
        Salir(p->EdtPorc, QStringLiteral("3.5"));
        EXPECT_EQ(Punto(p->EdtImporte->text()), QStringLiteral("35.00"));
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeDlgPercepciones(QStringLiteral("Otra percepción"), ot), 1);
    EXPECT_EQ(ot.IdTributo, 3);
    EXPECT_EQ(ot.IdGrupoAFIP, 1);
    EXPECT_EQ(ot.IdProv, 0);
    EXPECT_EQ(ot.IdTipoAnticipoTributo, 1);
    EXPECT_DOUBLE_EQ(ot.Importe, 35);
    EXPECT_DOUBLE_EQ(ot.Porc, 3.5);

    // A non-taxed concept: only the kinds not taxed, no group.
    TROtrosTributos cpto;
    cpto.BaseImp = 200;
    AlAbrir([](QDialog* d) {
        auto* p = qobject_cast<TDlgPercepciones*>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccione el Concepto No Gravado"));
        // findData gives -1 for an entry that is not in the list, so this checks that kind 2 is
        // not offered here.
        EXPECT_LT(p->CbxTributo->findData(2), 0);
        Elige(p->CbxTributo, 1);
        EXPECT_EQ(p->EdtConcepto->text(), QStringLiteral("Impuestos nacionales"));
        // 10 % of the base of 200 is 20.
        Salir(p->EdtPorc, QStringLiteral("10"));
        Tecla(Foco(d), Qt::Key_F2);
    });
    // An empty title makes the dialog use its own default, checked in the handler above.
    EXPECT_EQ(PrendeDlgConceptosNoGravados(QString(), cpto), 1);
    EXPECT_EQ(cpto.IdTributo, 1);
    EXPECT_EQ(cpto.IdGrupoAFIP, 0);
    EXPECT_DOUBLE_EQ(cpto.Importe, 20);

    // The rate picker starts on 5 for 0; cancelled, the caller keeps 0.
    quint8 tasa = 0;
    AlAbrir([](QDialog* d) {
        auto* t = qobject_cast<TDlgTasaIVA*>(d);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Seleccione un tasa de IVA"));
        EXPECT_EQ(t->TasaElegida(), 5);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    // The picker showed 5 while the caller had 0. Escape returns false and does not write the
    // shown rate back.
    EXPECT_FALSE(PrendeDlgTasaIVA(QString(), tasa));
    EXPECT_EQ(tasa, 0);
    AlAbrir([](QDialog* d) {
        auto* t = qobject_cast<TDlgTasaIVA*>(d);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TasaElegida(), 4);
        Tecla(Foco(d), Qt::Key_F2);
    });
    // Set after the handler is registered but before the picker opens, which is when the handler
    // runs. It finds 4 selected, and F2 returns it unchanged.
    tasa = 4;
    EXPECT_TRUE(PrendeDlgTasaIVA(QString(), tasa));
    EXPECT_EQ(tasa, 4);
}
