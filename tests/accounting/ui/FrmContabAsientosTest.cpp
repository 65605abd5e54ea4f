// The entry editor and the journal list driven as a user would, offscreen:
// an automatic entry saved with F9, an existing entry changed and deleted,
// the list's filters, the copy of an entry picked in the list, and the
// journal printed to PDF.
//
// Demo company 1 with its chart (see tests/accounting/ContabTest.cpp).
#include "accounting/Asientos.h"
#include "accounting/AsientosMuestra.h"
#include "accounting/Contab.h"
#include "accounting/ui/FrmContabAsientos.h"
#include "accounting/ui/FrmContabAsientosMuestra.h"
#include "core/data/DataModule.h"
#include "core/ui/UiKeys.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Drives the entry editor, the entry list and the printed journal against a company created anew
// for each test, so entry numbers start at 1 and the expected texts can name them. Asiento stores
// entries directly; a script registered with AlAbrir then acts on the window that the next call
// opens, and its checks run while that window is up. Once the call returns, its result, the
// messages gathered by the seam and the rows read through Entero show what was really saved.
class FrmContabAsientosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmasientos"), true);
        ConnectModule(schema, 1, 1);
        DtModContab->DatosAbiertos = false;
        // Opened after connecting and clearing the flag, so the accounting data belongs to this
        // test's new schema.
        AbrirTablaContabDatos();
    }
    void TearDown() override { LiberarDataModule(); }
    qint64 Entero(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

    // Stores an entry dated in November 2026 and returns its id. Each tuple is account, debit,
    // credit, so {4, 500, 0} debits 500 to account 4. The entry number is dropped; the tests work
    // it out from the order of insertion.
    qint32 Asiento(const QString& concepto, int dia, std::vector<std::tuple<int, double, double>> lineas)
    {
        TRAsiento a;
        a.Fecha = EncodeDate(2026, 11, dia);
        a.Concepto = concepto;
        std::vector<TRAsientoDet> ds;
        for (const auto& [cta, debe, haber] : lineas) {
            TRAsientoDet d;
            d.IdCuentaContab = cta;
            d.ValorDebe = debe;
            d.ValorHaber = haber;
            ds.push_back(d);
        }
        qint32 nro = 0;
        return InsertAsiento(a, ds, QString(), nro);
    }

    QString schema;
    ScriptedSeam seam;
};

// Uses EXPECT because the ASSERT macros need a function returning void, and this one returns the
// window.
TFrmContabAsientos* Editor(QDialog* d)
{
    auto* f = qobject_cast<TFrmContabAsientos*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

TFrmContabAsientosMuestra* Lista(QDialog* d)
{
    auto* f = qobject_cast<TFrmContabAsientosMuestra*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

} // namespace

TEST_F(FrmContabAsientosTest, AnAutomaticEntryIsSavedWithF9)
{
    TAsientoConDetalle a;
    a.A.Fecha = EncodeDate(2026, 11, 20);
    a.A.Concepto = QStringLiteral("FA 0003-00001531");
    // Sixth value is the account, seventh the debit, eighth the credit: 1210 against 1000 + 210,
    // which gives equal totals and a balance of 0,00.
    a.AAD[0] = {0, 0, 0, 0, 0, 8, 1210, 0, 0};
    a.AAD[1] = {0, 0, 0, 0, 0, 24, 0, 1000, 0};
    a.AAD[2] = {0, 0, 0, 0, 0, 18, 0, 210, 0};
    AlAbrir([](QDialog* d) {
        TFrmContabAsientos* f = Editor(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("FA 0003-00001531"));
        EXPECT_EQ(f->Grilla->rowCount(), 3);
        EXPECT_EQ(f->Grilla->item(0, 0)->text(), QStringLiteral("11201000"));
        EXPECT_EQ(f->Grilla->item(0, 1)->text(), QStringLiteral("DEUDORES POR VENTAS"));
        EXPECT_EQ(f->LblTotalDebe->text(), QStringLiteral("1.210,00"));
        EXPECT_EQ(f->LblTotalHaber->text(), QStringLiteral("1.210,00"));
        EXPECT_EQ(f->LblSaldo->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f->LblItems->text(), QStringLiteral("Items 3"));
        EXPECT_TRUE(f->BtnTerminar->isEnabled());
        Tecla(Foco(f), Qt::Key_F9);
    });
    qint32 id = 0;
    EXPECT_EQ(PrendeFrmContabAsientoXParam(a, QString(), id), 1);
    EXPECT_NE(id, 0);
    // Number 1 because the company is new and has no earlier entries.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Asiento Nro. 1, generado con exíto.")});
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientosDetalle WHERE Id_Asiento = %1").arg(id)), 3);

    // No lines: no window.
    TAsientoConDetalle vacio;
    qint32 otro = 0;
    EXPECT_EQ(PrendeFrmContabAsientoXParam(vacio, QString(), otro), 0);
    EXPECT_EQ(otro, 0);
}

TEST_F(FrmContabAsientosTest, AnExistingEntryIsChangedThenDeleted)
{
    const qint32 id = Asiento(QStringLiteral("VENTA CONTADO"), 10, {{4, 500, 0}, {24, 0, 500}});
    // Opened from a stored entry, the editor is titled by its number, not by its concept as in the
    // automatic case.
    AlAbrir([id](QDialog* d) {
        TFrmContabAsientos* f = Editor(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Composición del Asiento Nro.1"));
        // One editor at a time.
        EXPECT_EQ(PrendeFrmContabAsientoMuestra(id), 0);
        // Read-only until "Modificar Asiento".
        EXPECT_FALSE(f->BtnTerminar->isVisibleTo(f));
        EXPECT_FALSE(f->Grilla->item(0, 2)->flags() & Qt::ItemIsEditable);
        f->BtnModificar->click();
        EXPECT_TRUE(f->BtnTerminar->isVisibleTo(f));
        // A debit typed on the credit line clears its credit.
        f->CeldaEditada(1, 2, QStringLiteral("90"));
        // Debit and credit exclude each other in both directions. Typing 90 as debit on row 1
        // wipes its credit of 500; typing 400 as credit then wipes the 90, which is why the debit
        // total is back at 500,00 and the balance is 500 - 400 = 100,00.
        EXPECT_EQ(f->Grilla->item(1, 3)->text(), QStringLiteral("0,00"));
        f->CeldaEditada(1, 3, QStringLiteral("400"));
        EXPECT_EQ(f->LblTotalDebe->text(), QStringLiteral("500,00"));
        EXPECT_EQ(f->LblTotalHaber->text(), QStringLiteral("400,00"));
        EXPECT_EQ(f->LblSaldo->text(), QStringLiteral("100,00"));
        // An unknown code: the message and the line as it was.
        f->CeldaEditada(0, 0, QStringLiteral("1A"));
        EXPECT_EQ(f->Grilla->item(0, 0)->text(), QStringLiteral("11101000"));
        // The cursor returns to the code column, ready for another try.
        EXPECT_EQ(f->Grilla->currentColumn(), 0);
        // A code typed on a new row: its usual side (credit) comes next.
        f->CeldaEditada(2, 0, QStringLiteral("21101"));
        // The entry had rows 0 and 1, so editing row 2 adds a line. The short code 21101 is enough
        // to find the account, and column 3 is the credit.
        EXPECT_EQ(f->Grilla->rowCount(), 3);
        EXPECT_EQ(f->Grilla->item(2, 1)->text(), QStringLiteral("PROVEEDORES"));
        EXPECT_EQ(f->Grilla->currentColumn(), 3);
        EXPECT_TRUE(f->RbHaber->isChecked());
        Tecla(Foco(f), Qt::Key_F9);
    });
    EXPECT_EQ(PrendeFrmContabAsientoMuestra(id), 1);
    // The messages follow the order of the script: the second editor refused, the unknown code,
    // then the question on saving.
    EXPECT_EQ(seam.messages(), (QStringList{MsjEditorAsientosAbierto, MsjCuentasExistentes,
                                            QStringLiteral("Desea guardar la cambios realizados en el Asiento 1?.")}));
    // Filtering by state 20 gives the 400 of the edited line without the 500 it replaced.
    EXPECT_EQ(Entero(QStringLiteral("SELECT SUM(ValorHaber) FROM ContabAsientosDetalle WHERE Id_Asiento = %1 AND "
                                    "Estado = 20")
                         .arg(id)),
              400);
    // Deleting does not need "Modificar Asiento" to be pressed first.
    AlAbrir([](QDialog* d) { Editor(d)->BtnEliminarAsiento->click(); });
    EXPECT_EQ(PrendeFrmContabAsientoMuestra(id), 1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar  el Asiento 1?."));
    // The deleted entry stays in the table, marked with state 22.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)), 22);
}

TEST_F(FrmContabAsientosTest, TheListFiltersByNumbersAndConceptAndTheCopyBringsTheLines)
{
    // Entries 1 to 10: odd ones are "VENTA n", even ones "venta mostrador n", each for 100 times
    // its number. The mixed case matters for the concept filter below.
    for (int i = 1; i <= 10; ++i)
        Asiento((i % 2 ? QStringLiteral("VENTA ") : QStringLiteral("venta mostrador ")) + QString::number(i), i,
                {{4, 100.0 * i, 0}, {24, 0, 100.0 * i}});
    Asiento(QStringLiteral("COMPRA 100%_'X"), 12, {{27, 10, 0}, {16, 0, 10}});
    // Takes number 12, after the ten sales and the purchase, and is deleted to prove that the list
    // leaves it out.
    const qint32 borrado = Asiento(QStringLiteral("VENTA BORRADA"), 13, {{4, 1, 0}, {24, 0, 1}});
    ASSERT_TRUE(EliminarAsiento(borrado));

    AlAbrir([](QDialog* d) {
        TFrmContabAsientosMuestra* f = Lista(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta General de Asientos - Ejercicio Ejercicio 2026"));
        EXPECT_EQ(f->Lista->rowCount(), 0);
        EXPECT_FALSE(f->BtnAceptar->isEnabled());
        f->SpnNroDesde->setValue(5);
        f->SpnNroHasta->setValue(9);
        f->EdtConcepto->setText(QStringLiteral("venta"));
        // Lower-case "venta" has to find both 6, "venta mostrador 6", and 7, "VENTA 7", so the
        // search ignores case.
        f->BtnConsultar->click();
        QStringList nros;
        for (int r = 0; r < f->Lista->rowCount(); ++r)
            nros << f->Lista->item(r, 0)->text();
        // Sorted so the check does not depend on the order of the list; sorting as text is enough
        // for single digits.
        nros.sort();
        EXPECT_EQ(nros, (QStringList{"5", "6", "7", "8", "9"}));
        EXPECT_EQ(f->LblEstado->text(), QStringLiteral("Asientos consultados : 5"));
        // Wildcards and quotes are matched as typed.
        f->SpnNroDesde->setValue(0);
        // Zero in both boxes lifts the limit on numbers; with 5 to 9 still set, the purchase,
        // number 11, would not appear.
        f->SpnNroHasta->setValue(0);
        f->EdtConcepto->setText(QStringLiteral("COMPRA 100%_'"));
        f->BtnConsultar->click();
        EXPECT_EQ(f->Lista->rowCount(), 1);
        // Were the percent sign a wildcard, this would match "COMPRA 100%_'X"; no rows means it is
        // taken literally.
        f->EdtConcepto->setText(QStringLiteral("COMPRA 1%"));
        f->BtnConsultar->click();
        EXPECT_EQ(f->Lista->rowCount(), 0);
        f->EdtConcepto->setText(QStringLiteral("VENTA B"));
        f->BtnConsultar->click();
        EXPECT_EQ(f->Lista->rowCount(), 0); // deleted
        f->EdtConcepto->setText(QStringLiteral("VENTA 3"));
        f->BtnConsultar->click();
        // The concept matches one entry, so F2 can accept it without a row being chosen first.
        Tecla(Foco(f), Qt::Key_F2);
    });
    qint32 id = 0;
    EXPECT_EQ(PrendeFrmContabAsientosMuestra(id), 1);
    // The picker gives back the internal id, so the number is looked up to confirm that it was
    // entry 3.
    EXPECT_EQ(Entero(QStringLiteral("SELECT NroAsiento FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)), 3);

    // "Copiar Asiento" in an entry being changed: the list as a picker.
    const qint32 destino = Asiento(QStringLiteral("A CORREGIR"), 20, {{27, 5, 0}, {16, 0, 5}});
    AlAbrir([](QDialog* d) {
        TFrmContabAsientos* f = Editor(d);
        f->BtnModificar->click();
        // Registered from inside the editor's script because the list opens when the copy button
        // is clicked, while the editor is still up.
        AlAbrir([](QDialog* l) {
            TFrmContabAsientosMuestra* m = Lista(l);
            m->EdtConcepto->setText(QStringLiteral("VENTA 7"));
            m->BtnConsultar->click();
            m->BtnAceptar->click();
        });
        f->BtnCopiarAsiento->click();
        // The copy brings the concept and the lines of entry 7, 7 x 100 = 700, but the entry keeps
        // its own number, 13; the deleted number 12 is not used again.
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("VENTA 7"));
        EXPECT_EQ(f->LblTotalDebe->text(), QStringLiteral("700,00"));
        EXPECT_EQ(f->EdtNumero->text(), QStringLiteral("13"));
        Tecla(Foco(f), Qt::Key_F9);
    });
    EXPECT_EQ(PrendeFrmContabAsientoMuestra(destino), 1);
    // 700 and not 705: the original line of 5 no longer counts as current.
    EXPECT_EQ(Entero(QStringLiteral("SELECT SUM(ValorDebe) FROM ContabAsientosDetalle WHERE Id_Asiento = %1 AND "
                                    "Estado = 20")
                         .arg(destino)),
              700);
    EXPECT_EQ(Entero(QStringLiteral("SELECT NroAsiento FROM ContabAsientos WHERE Id_Asiento = %1").arg(destino)), 13);
}

TEST_F(FrmContabAsientosTest, TheJournalPrintsEachEntrysCurrentLines)
{
    const qint32 id = Asiento(QStringLiteral("VENTA CONTADO"), 10, {{4, 500, 0}, {24, 0, 500}});
    Asiento(QStringLiteral("COMPRA HERRAMIENTAS"), 11, {{27, 1234.5, 0}, {16, 0, 1234.5}});
    TRAsiento c;
    // The stored entry is loaded first so that UpdateAsiento receives its own data and just the
    // lines change: from 500 on accounts 4 and 24 to 650 on 5 and 24.
    ASSERT_TRUE(GetRAsiento(id, c));
    TRAsientoDet d1, d2;
    d1.IdCuentaContab = 5;
    d1.ValorDebe = 650;
    d2.IdCuentaContab = 24;
    d2.ValorHaber = 650;
    UpdateAsiento(c, {d1, d2});

    TFiltroAsientos f;
    // The default filter brings both entries. The report takes these rows plus the lines fetched
    // for them, so the count is asserted before going on.
    const std::vector<TFilaAsientos> filas = ConsultarAsientos(f);
    ASSERT_EQ(filas.size(), 2u);
    ReporteQr QR;
    ArmarReporteAsientos(QR, filas, LineasDeAsientos(filas), EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31));
    // The directory is deleted with this object, so the PDF must be read while it is in scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("asientos.pdf"));
    QR.GuardarPDF(pdf);
    const QString texto = PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Reporte General de Asientos - Período :"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ejercicio Ejercicio 2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("VENTA CONTADO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("BANCO REGIONAL DEL CENTRO CTA. CTE."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("650"))) << texto.toStdString();
    // Either style of thousands and decimal separators is accepted.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")) || texto.contains(QStringLiteral("1,234.50")))
        << texto.toStdString();
    // The replaced lines are not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("CAJA"))) << texto.toStdString();
    // Searches the whole text, so no other amount, number or code in this test's data may contain
    // 500; 650 and 1234.5 do not.
    EXPECT_FALSE(texto.contains(QStringLiteral("500"))) << texto.toStdString();
    // The code of account 5, passed through FormatCuenta so the check follows the format used for
    // display.
    EXPECT_TRUE(texto.contains(FormatCuenta(QStringLiteral("11102000")))) << texto.toStdString();
}
