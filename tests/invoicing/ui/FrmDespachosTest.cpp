// The customs dispatch windows offscreen on the real server: a new dispatch
// with its defaults and its own id, the refusal to delete a used one, the
// deletion of an unused one, the list (empty, F7, the search taken as typed,
// the new-dispatch button and the double click that open the edit window).
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/ui/FrmDespachos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Opens the dispatch windows through three calls: one edits a dispatch by id, one lists dispatches
// to choose from, and one edits the import data of a voucher still being worked on. In the first
// two the id travels by reference: 0 asks the edit window for a new dispatch, and the same
// variable brings the outcome back. Handlers given to AlAbrir act on a modal window while its call
// is blocked, and a handler registers another before the action that opens a second window. Tests
// that need dispatches seed them first, as the empty list is a case of its own.
void Exec(const QString& sql) { Conexion().exec(sql); }

class FrmDespachos : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmdespachos"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    void Sembrar()
    {
        // 801 is tied to voucher 9601, while 802 has voucher 0 and can be deleted. 803 and 804 are
        // in states 22 and 3, so the list shows 2 rows out of these 4, the ones in state 20.
        Exec(QStringLiteral(
            "INSERT INTO Despachos (Id_Despacho, Id_Entidad, Id_Sucursal, Id_Comprobante, FechaAlta, Despacho, "
            "NombreProveedor, FOficializacion, Via, Id_Origen, Aduana, Divisa, Cotizacion, CondicionVenta, Estado) VALUES "
            "(801, 1, 1, 9601, '2026-11-05', '26001IC04000123K', 'HERRAMIENTAS DEL PACIFICO', '2026-11-04', 'BARCO', "
            "310, 'BUENOS AIRES', 'D', 1455.5, 'FOB', 20), "
            "(802, 1, 1, 0, '2026-11-20', '26001IC04000150%', 'HERRAMIENTAS DEL PACIFICO', '2026-11-19', 'AVION', "
            "212, 'EZEIZA', 'D', 1470, 'FOB', 20), "
            "(803, 1, 1, 0, '2026-11-21', '26001IC04000150X', NULL, '2026-11-21', 'BARCO', 310, NULL, 'D', 1470, "
            "'FOB', 22), "
            "(804, 1, 1, 0, '2026-11-21', '26001IC04000199Z', NULL, '2026-11-21', 'BARCO', 310, NULL, 'D', 1470, "
            "'FOB', 3)"));
    }
    // Flattens the row into one comparable string. CONCAT_WS skips nulls, so IFNULL keeps a place
    // for a missing voucher or number and the later fields do not shift. The dates are reduced to
    // comparisons giving 1 or 0, which frees the expected text from the day of the run.
    QString Fila(qint32 id)
    {
        return Valor<QString>(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, IFNULL(Id_Comprobante, 0), IFNULL(Despacho, ''), "
                "Divisa, Cotizacion, CondicionVenta, Via, Id_Origen, Id_Unidad, FechaAlta = CURRENT_DATE(), "
                "FOficializacion = FechaAlta, Estado) FROM Despachos WHERE Id_Despacho = %1")
                .arg(id));
    }
    QString schema;
    ScriptedSeam seam;
};

QPushButton* Boton(QWidget* w, const char* nombre) { return w->findChild<QPushButton*>(QString::fromLatin1(nombre)); }

} // namespace

TEST_F(FrmDespachos, ANewDispatchAcceptedUntouchedKeepsTheDefaultsAndGivesItsId)
{
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Despachos"));
        // Delete is hidden for a new dispatch and shown below when the window reopens on a stored
        // id.
        EXPECT_FALSE(f->BtnBorrar->isVisible());
        EXPECT_EQ(f->CmbVia->currentText(), QStringLiteral("Barco"));
        EXPECT_EQ(f->CmbOrigen->currentText(), QStringLiteral("China"));
        EXPECT_EQ(f->CmbDivisa->currentText(), QStringLiteral("Dólares"));
        f->BtnAceptar->click();
    });
    qint32 id = 0;
    EXPECT_EQ(PrendeFrmDespachosABM_InsertTMP(id), 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, Valor<qint32>(QStringLiteral("SELECT MAX(Id_Despacho) FROM Despachos")));
    // The expected text reads: entity 1, branch 1, no voucher, an empty number, currency D at its
    // rate, FOB, Barco, origin 310 (shown as China), unit 7, both date comparisons true, state 20.
    // The rate is asked for at run time, so a change of the demo rate does not break the check.
    EXPECT_EQ(Fila(id), QStringLiteral("1|1|0||D|%1|FOB|Barco|310|7|1|1|20").arg(GetDivisaValor('D')));

    // Edited: the number typed in upper case, the id given back.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosABM*>(d);
        EXPECT_TRUE(f->BtnBorrar->isVisible());
        // The keys are sent to the dialog, so the number field needs the focus first.
        f->EdtDespacho->setFocus();
        Escribe(d, QStringLiteral("26001ic04000777b"));
        f->BtnAceptar->click();
    });
    qint32 editado = id;
    EXPECT_EQ(PrendeFrmDespachosABM_InsertTMP(editado), 1);
    EXPECT_EQ(editado, id);
    EXPECT_TRUE(Fila(id).startsWith(QStringLiteral("1|1|0|26001IC04000777B|"))) << Fila(id).toStdString();
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmDespachos, AUsedDispatchIsNotDeletedAnUnusedOneIs)
{
    Sembrar();
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosABM*>(d);
        f->BtnBorrar->click();
        // A refused deletion leaves the window open, so the handler has to close it itself.
        EXPECT_TRUE(f->isVisible());
        f->BtnCancelar->click();
    });
    qint32 id = 801;
    EXPECT_EQ(PrendeFrmDespachosABM_InsertTMP(id), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Imposible eliminar Despacho : \"26001IC04000123K\", ya que "
                                                          "existen movimientos con el mismo.")});
    EXPECT_TRUE(Fila(801).endsWith(QStringLiteral("|20")));
    // Cancelling clears the id, even though 801 still exists.
    EXPECT_EQ(id, 0);

    seam.clear();
    seam.answerMessage(mrYes);
    // No second click is needed: a confirmed deletion closes the window, with the same result 2
    // and id 0 as a cancel, so the caller is not left holding a deleted id.
    AlAbrir([](QDialog* d) { qobject_cast<TFrmDespachosABM*>(d)->BtnBorrar->click(); });
    id = 802;
    EXPECT_EQ(PrendeFrmDespachosABM_InsertTMP(id), 2);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Seguro de eliminar Despacho : 26001IC04000150% ?")});
    EXPECT_TRUE(Fila(802).endsWith(QStringLiteral("|22")));
}

TEST_F(FrmDespachos, AnEmptyListOpensNothingAndLeavesTheId)
{
    // No handler is registered because no window may open; 55 is an arbitrary value that must come
    // back untouched.
    qint32 id = 55;
    EXPECT_EQ(PrendeFrmDespachosMuestra(QString(), false, 0, id), 0);
    EXPECT_EQ(id, 55);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se encuentran Despachos disponibles.")});
}

TEST_F(FrmDespachos, TheListPicksSearchesAsTypedAndOpensTheEditWindow)
{
    Sembrar();
    // F7 closes with 12 and no dispatch.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Despachos disponibles"));
        EXPECT_EQ(f->Grilla->rowCount(), 2);
        EXPECT_EQ(f->StatusBar->text(), QStringLiteral("Despachos mostrados : 2"));
        EXPECT_EQ(f->IdElegido(), 802);
        Tecla(f, Qt::Key_F7);
    });
    qint32 id = 802;
    EXPECT_EQ(PrendeFrmDespachosMuestra(QString(), false, 0, id), 12);
    EXPECT_EQ(id, 0);

    // The search takes "%" as a character; the new-dispatch button opens the
    // edit window and the list then shows the new dispatch.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosMuestra*>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Elija el despacho"));
        f->EdtBuscar->setText(QStringLiteral("150%"));
        // setText() does not emit editingFinished, so leaving the box is imitated by hand. The
        // search then empties the box.
        emit f->EdtBuscar->editingFinished();
        EXPECT_EQ(f->Grilla->rowCount(), 1);
        EXPECT_EQ(f->Grilla->item(0, 0)->text(), QStringLiteral("26001IC04000150%"));
        EXPECT_EQ(f->EdtBuscar->text(), QString());
        // A lone quote has to reach the query as text: it finds 0 rows and raises no message.
        f->EdtBuscar->setText(QStringLiteral("'"));
        emit f->EdtBuscar->editingFinished();
        EXPECT_EQ(f->Grilla->rowCount(), 0);
        AlAbrir([](QDialog* e) {
            auto* abm = qobject_cast<TFrmDespachosABM*>(e);
            ASSERT_NE(abm, nullptr);
            abm->EdtDespacho->setText(QStringLiteral("26001IC04000888C"));
            abm->BtnAceptar->click();
        });
        f->BtnNuevo->click();
        // The list held 0 rows after the last search; it now holds the accepted dispatch alone,
        // ready for F2.
        ASSERT_EQ(f->Grilla->rowCount(), 1);
        EXPECT_EQ(f->Grilla->item(0, 0)->text(), QStringLiteral("26001IC04000888C"));
        Tecla(f, Qt::Key_F2);
    });
    id = 0;
    EXPECT_EQ(PrendeFrmDespachosMuestra(QStringLiteral("Elija el despacho"), false, 0, id), 1);
    EXPECT_EQ(id,
              Valor<qint32>(QStringLiteral("SELECT Id_Despacho FROM Despachos WHERE Despacho = '26001IC04000888C'")));

    // A double click edits the row's dispatch; the list shows it again.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosMuestra*>(d);
        AlAbrir([](QDialog* e) {
            auto* abm = qobject_cast<TFrmDespachosABM*>(e);
            ASSERT_NE(abm, nullptr);
            EXPECT_EQ(abm->EdtDespacho->text(), QStringLiteral("26001IC04000123K"));
            abm->BtnCancelar->click();
        });
        // Row 0 is 801. Its edit is cancelled, yet the list narrows from three dispatches (801,
        // 802 and the one just added) to that row and keeps it selected.
        emit f->Grilla->cellDoubleClicked(0, 0);
        EXPECT_EQ(f->Grilla->rowCount(), 1);
        EXPECT_EQ(f->IdElegido(), 801);
        Boton(f, "BtnAceptar")->click();
    });
    id = 0;
    EXPECT_EQ(PrendeFrmDespachosMuestra(QString(), false, 0, id), 1);
    EXPECT_EQ(id, 801);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmDespachos, TheVoucherImportDataAreEditedInTheirWorkRow)
{
    // The editor creates the temporary voucher whose id ties Tmp_Comprobante and TMP_CompExpImp
    // together, so the row has to be inserted before the id is read.
    TEditorFacturador ed(TFDespachoAPlaza);
    ed.InsertNuevoTMP();
    const qint64 tmp = ed.IdCompTmp();
    // Without import data nothing opens.
    EXPECT_EQ(PrendeFrmDespachosABMFacturador(tmp), 0);
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Numero = '00000045' WHERE Id_TmpComp = %1").arg(tmp));
    Exec(QStringLiteral("INSERT INTO TMP_CompExpImp (Id_TmpComp, Despacho, FOficializacion, Via, Id_Origen, Divisa, "
                        "Cotizacion) VALUES (%1, '26001IC04000999D', '2026-12-01', 'BARCO', 310, 'D', 1450)")
             .arg(tmp));
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDespachosABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Detalle del Despacho : 00000045"));
        // Number and customs office are locked here, though the same window lets the number be
        // typed for an ordinary dispatch.
        EXPECT_FALSE(f->EdtDespacho->isEnabled());
        EXPECT_FALSE(f->CmbAduana->isEnabled());
        EXPECT_FALSE(f->BtnBorrar->isVisible());
        EXPECT_EQ(f->EdtDespacho->text(), QStringLiteral("26001IC04000999D"));
        // The transport is the one value changed; the other four must still be as they were when
        // the temporary row is read back.
        f->CmbVia->setCurrentText(QStringLiteral("AVION"));
        Tecla(f, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmDespachosABMFacturador(tmp), 1);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Despacho, Via, Id_Origen, Divisa, Cotizacion) FROM "
                                            "TMP_CompExpImp WHERE Id_TmpComp = %1")
                                 .arg(tmp)),
              QStringLiteral("26001IC04000999D|AVION|310|D|1450"));
}
