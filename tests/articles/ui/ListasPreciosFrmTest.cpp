// The price-list windows offscreen on the real server: a format made in the
// editor from the "&Varios" browser prints the grouped list (its PDF read
// back) and stamps FechaUltImp; the browser's modes, F2 and the id under the
// cursor; the inspector's "Imprimir Etiquetas" prints one label per whole
// unit bought on the sample label form; the special list's "Importar desde
// tabla Excel" previews a supplier's sheet, takes a 10 % discount and hands
// the prices back.
#include "articles/Articulos.h"
#include "articles/ImportacionDatos.h"
#include "articles/ListasPrecios.h"
#include "articles/ui/FrmDepositosABM.h"
#include "articles/ui/FrmImportacionDatos.h"
#include "articles/ui/FrmListaDePreciosEspeciales.h"
#include "articles/ui/FrmListaDePreciosFormatos.h"
#include "articles/ui/FrmListasDePreciosDatos.h"
#include "articles/ui/ListasDePrecioRpt.h"
#include "articles/ui/ProveedorArticulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/DbError.h"
#include "core/settings/Registry.h"
#include "core/ui/FrmEntidadesSucursales.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "printing/DestinoPaginas.h"
#include "printing/ui/EsperaVentanas.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/PdfText.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace trv;
using namespace trv::test;

namespace {

// These two are template arguments of the fixture's base. A string literal cannot be one, so they
// are arrays with a name.
inline constexpr char kEtiqueta[] = "listasfrm";
inline constexpr char kSemilla[] = "tests/articles/seeds/listas-precios.sql";

// The editor of the preview's cell being typed (closed ones linger hidden
// until deleted).
QLineEdit* CeldaEnEdicion(TFrmImportacionDatos* f)
{
    // findChildren goes down through the grid's whole tree and matches by object name. A closed
    // editor still matches until it is deleted, so visibility decides.
    for (QLineEdit* e : f->Grilla->findChildren<QLineEdit*>(QStringLiteral("EdtCelda")))
        if (e->isVisible())
            return e;
    // Null when no cell is open; the callers assert on it before typing.
    return nullptr;
}

// Relates a sheet column to a destination field as the user does: both
// picked in their lists, then "Relacionar".
void Relaciona(TFrmImportacionDatos* f, const QString& col, const QString& campo)
{
    // value(0) gives a null item when the name is not found, where at(0) would fail on the empty
    // list; the relation is then not made and the later checks tell.
    f->LstCamposPlanilla->setCurrentItem(f->LstCamposPlanilla->findItems(col, Qt::MatchExactly).value(0));
    f->LstCamposDestino->setCurrentItem(f->LstCamposDestino->findItems(campo, Qt::MatchExactly).value(0));
    f->BtnRelacionar->click();
}

// Runs the windows with three globals replaced: the default locale, the destination of printed
// pages and the function that previews a price list. What they print ends as PDF files in a
// temporary folder, where the tests read the text back. SetUp keeps the former values and TearDown
// puts them back.
class ListasPreciosFrm : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    void SetUp() override
    {
        EmpresaDeLaSuite::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A QLocale built without arguments copies the current default, so this must come before
        // setDefault.
        localeAntes = QLocale();
        // The expected texts use the decimal comma, as in "133,100", and the sheets are read with
        // it, as in "1500,50".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        antes = SetDestinoPaginas(&destino);
        previaAntes = PrevisualizarListaPrecios;
        // The list goes to a file instead of a preview window. A new number per print, lista-1.pdf
        // and then lista-2.pdf, keeps one print from overwriting another, and an empty pdfLista
        // means that nothing was printed.
        PrevisualizarListaPrecios = [this](ReporteQr& qr, QWidget*) {
            pdfLista = dir.filePath(QStringLiteral("lista-%1.pdf").arg(++listas));
            qr.GuardarPDF(pdfLista);
        };
    }
    void TearDown() override
    {
        // The preview function holds this fixture and the destination is one of its members, so
        // both globals must let go of them before the fixture is destroyed.
        PrevisualizarListaPrecios = previaAntes;
        SetDestinoPaginas(antes);
        QLocale::setDefault(localeAntes);
        EmpresaDeLaSuite::TearDown();
    }
    QTemporaryDir dir;
    TempProgramFolder programa;
    ScriptedSeam seam;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    TDestinoPaginasArchivo destino{dir.path()};
    TDestinoPaginas* antes = nullptr;
    QLocale localeAntes;
    std::function<void(ReporteQr&, QWidget*)> previaAntes;
    QString pdfLista;
    int listas = 0;
};

// Three steps nest here: the browser opens, its "Nuevo" opens the editor, and the browser then
// prints the saved format. The hook for the editor is set inside the browser's hook, before the
// click that opens it, because that click returns when the editor has closed.
TEST_F(ListasPreciosFrm, AFormatMadeInTheEditorPrintsTheGroupedList)
{
    qint32 id = -1;
    AlAbrirVentana<TFrmListaDePreciosFormatos>([](TFrmListaDePreciosFormatos* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Formatos Listas De Precios"));
        // The first argument of the call below, true, asks for maintenance: "Nuevo" is offered and
        // the accept button is not. The selection mode tested further down has them the other way
        // round.
        EXPECT_TRUE(b->BtnNuevo->isVisibleTo(b));
        EXPECT_FALSE(b->cxBtnAceptar->isVisibleTo(b));
        AlAbrirVentana<TFrmListasDePreciosDatos>([](TFrmListasDePreciosDatos* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Nueva Lista de Precios"));
            EXPECT_EQ(e->EdtTitulo->text(), QStringLiteral("Lista de precio Público"));
            EXPECT_EQ(e->EdtTituloCol[0]->text(), QStringLiteral("Público"));
            EXPECT_TRUE(e->ChkActiva[0]->isChecked());
            EXPECT_EQ(e->EdtRubros->text(), QStringLiteral("0-2047"));
            EXPECT_FALSE(e->SpnNroEti->isVisibleTo(e));
            // A set of code 71 copies its categories and locks the edit.
            e->CmbConjunto->setCurrentIndex(e->CmbConjunto->findData(9701));
            // setCurrentIndex does not emit activated, the signal of a choice by the user, so the
            // handler is called directly.
            e->ConjuntoElegido();
            EXPECT_EQ(e->EdtRubros->text(), QStringLiteral("71-72"));
            EXPECT_FALSE(e->EdtRubros->isEnabled());
            e->EdtTitulo->setText(QStringLiteral("Lista Ferreteria"));
            // The surcharge can be followed in the print: PL-100 with tax is 121, the figure the
            // label test looks for, and 10 % more is the 133,100 expected below.
            e->SpnRecargo->setValue(10);
            e->ChkConIva->setChecked(true);
            e->ChkAgrupaConj->setChecked(true);
            // A click, unlike setChecked, also emits clicked. Grouping by brand leaves no single
            // brand to choose, so that combo goes off.
            e->ChkAgrupaMarca->click();
            EXPECT_FALSE(e->CmbMarca->isEnabled());
            // The second price column, index 1, is found by the field name kept as the item's
            // data. Choosing it fills in the column's title, but the column must still be made
            // active to be printed.
            e->CmbPrecio[1]->setCurrentIndex(e->CmbPrecio[1]->findData(QStringLiteral("CostoUltimaCompra")));
            e->PrecioElegido(1);
            EXPECT_EQ(e->EdtTituloCol[1]->text(), QStringLiteral("Costo"));
            e->ChkActiva[1]->setChecked(true);
            e->EdtMensaje1->setText(QStringLiteral("Precios sujetos a cambio"));
            // F2 saves the format and closes the editor. Foco gives the widget that has the focus,
            // so the key arrives where a user's would.
            Tecla(Foco(e), Qt::Key_F2);
        });
        b->BtnNuevo->click();
        // The click has returned, so the editor is closed; an id other than 0 shows that the
        // browser stands on a saved format.
        ASSERT_NE(b->IdActual(), 0);
        // F7 prints the format under the cursor and leaves the browser open; F2 then closes it
        // with result 1, even with the accept button hidden.
        Tecla(Foco(b), Qt::Key_F7);
        Tecla(Foco(b), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmListaDePreciosFormatos(true, ArtOrdXCodigo, 0, id, 0), 1);
    ASSERT_GT(id, 0);
    TRListaPrecio L;
    // Read from the database again, not from the window, so the checks cover what was saved. The
    // print date is above 0 because F7 printed the list.
    ASSERT_TRUE(LeerListaPrecio(id, L));
    EXPECT_EQ(L.Titulo, QStringLiteral("Lista Ferreteria"));
    EXPECT_EQ(L.Rubros, QStringLiteral("71-72"));
    EXPECT_GT(L.FechaUltImp, 0);
    ASSERT_FALSE(pdfLista.isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    // Prices in the branch's price decimals (three in the demo company).
    const QString texto = PdfText(pdfLista);
    // Pieces of the title, the category and set headings, the brands, both column titles, the
    // prices and the footer. They hold accents, hence fromUtf8.
    for (const char* esperado :
         {"Lista Ferreteria Ordenados por Código", "Precios con I.V.A.", "71 - Ferreteria",
          "71 - Herramientas electricas", "72 - Herramientas manuales", "Bosch", "Stanley", "Público", "Costo",
          "PL-100", "133,100", "106,480", "121,550", "PL-300", "Precios sujetos a cambio", "Página"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The deleted article is not listed; the order by brand puts Bosch first.
    EXPECT_FALSE(texto.contains(QStringLiteral("PL-400")));
    // indexOf gives -1 for a missing text, which would pass as smaller; that both brands are
    // present was checked in the loop above.
    EXPECT_LT(texto.indexOf(QStringLiteral("Bosch")), texto.indexOf(QStringLiteral("Stanley")));
}

TEST_F(ListasPreciosFrm, OffersEmphasisedUnlessOnlyOffersAndAnEmptyListTold)
{
    // One list per case: the flags, the categories it covers and the line expected in the PDF.
    struct Caso {
        const char* nombre;
        bool enfatiza, soloOfertas;
        const char* rubros;
        const char* linea; // the offer's description as printed, empty: no list
    };
    const Caso casos[] = {
        {"emphasised", true, false, "71-72", "Taladro de banco 350 W*** OFERTA ***"},
        {"only offers: plain", true, true, "71-72", "Taladro de banco 350 W"},
        {"no emphasis", false, false, "71-72", "Taladro de banco 350 W"},
        {"nothing selected", false, false, "2000", ""},
    };
    for (const Caso& c : casos) {
        TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
        L.Titulo = QString::fromLatin1(c.nombre);
        L.Rubros = QString::fromLatin1(c.rubros);
        L.EnfatizaOfertas = c.enfatiza;
        L.SoloOfertas = c.soloOfertas;
        L.EncuadraDetalle = true;
        // Saved before printing, because the print is asked for by id and reads the format from
        // the database.
        GuardarListaPrecio(L);
        // Both are emptied for each case; otherwise the file or the notice of the case before
        // could satisfy the checks.
        pdfLista.clear();
        seam.clear();
        PrendeFrmListasDePrecioRpt(L.IdListaPrecio, ArtOrdXMayorImporte);
        // No article falls in category 2000, so the print stops at a notice and the preview
        // function is not called.
        if (!*c.linea) {
            EXPECT_TRUE(pdfLista.isEmpty()) << c.nombre;
            EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Consulta sin Resultado.")}) << c.nombre;
            continue;
        }
        ASSERT_FALSE(pdfLista.isEmpty()) << c.nombre;
        const QString texto = PdfText(pdfLista);
        // This alone does not tell the cases apart, since the plain line is the beginning of the
        // emphasised one. The next check does: "OFERTA" is expected with emphasis on and "only
        // offers" off, so true and false print it, while true and true do not.
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.linea))) << c.nombre << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("OFERTA")), c.enfatiza && !c.soloOfertas) << c.nombre;
    }
}

TEST_F(ListasPreciosFrm, TheBrowserReturnsTheIdUnderTheCursorWhateverTheResult)
{
    // Two formats, of which just the first is of the labels type; the picker below is limited to
    // that type.
    TRListaPrecio a = NuevaListaPrecio(1, 1, 0);
    a.Titulo = QStringLiteral("Gondola chica");
    a.TipoLista = kTipoListaEtiquetas;
    a.NroEtiFomrsIni = 1;
    GuardarListaPrecio(a);
    TRListaPrecio b = NuevaListaPrecio(1, 1, 0);
    b.Titulo = QStringLiteral("Mostrador");
    GuardarListaPrecio(b);
    qint32 id = 0;
    // Selection mode, labels only: cancelled, the id still comes back.
    AlAbrirVentana<TFrmListaDePreciosFormatos>([&](TFrmListaDePreciosFormatos* f) {
        // The first argument is false here: selection, so accept is offered and "Nuevo" is not.
        EXPECT_FALSE(f->BtnNuevo->isVisibleTo(f));
        EXPECT_TRUE(f->cxBtnAceptar->isVisibleTo(f));
        f->IrA(a.IdListaPrecio);
        // IrA answers false when the format is not listed, here because of its type, and leaves
        // the cursor where it was: the id that comes back is still the first format's.
        EXPECT_FALSE(f->IrA(b.IdListaPrecio));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmListaDePreciosFormatos(false, ArtOrdXCodigo, kTipoListaEtiquetas, id, 0), 2);
    EXPECT_EQ(id, a.IdListaPrecio);
    // Deleted, the format is hidden.
    seam.answerMessage(mrYes);
    AlAbrirVentana<TFrmListaDePreciosFormatos>([&](TFrmListaDePreciosFormatos* f) {
        // Type 0 does not narrow the list to labels, so the second format is found this time.
        ASSERT_TRUE(f->IrA(b.IdListaPrecio));
        f->BtnElimina->click();
        // Gone from the open browser at once, without closing it. The row itself remains, in state
        // 22.
        EXPECT_FALSE(f->IrA(b.IdListaPrecio));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    PrendeFrmListaDePreciosFormatos(true, ArtOrdXCodigo, 0, id, 0);
    EXPECT_TRUE(seam.messages().contains(QStringLiteral("Seguro de eliminar Lista de precio : Mostrador")))
        << seam.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Valor<qint32>(
                  QStringLiteral("SELECT Estado FROM ListasPrecios WHERE Id_ListaPrecio = %1").arg(b.IdListaPrecio)),
              22);
}

TEST_F(ListasPreciosFrm, TheInspectorPrintsOneLabelPerUnitBought)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClaveSucursal(1, 1), true));
    // The folder of the label forms is read from the branch's registry key, so it is written
    // before anything is printed.
    reg.WriteString(QStringLiteral("DefaultFormsPath"), BuildPath(QStringLiteral("bin")));
    TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
    L.Titulo = QStringLiteral("Gondola");
    L.TipoLista = kTipoListaEtiquetas;
    L.NroEtiFomrsIni = 1;
    L.PreciosConIva = true;
    GuardarListaPrecio(L);
    // Remembers the registered provider and puts it back at the end of the test, since the one
    // registered below is a local of this test.
    RestauraProveedor<TProveedorArticulos> restaura;
    TArticulosUi articulos;
    Proveedor<TProveedorArticulos>::Registrar(articulos);
    for (qint32 comp : {9701, 9702}) {
        // The destination is emptied by assigning to the same object; the global set in SetUp
        // still points at it. That is why one document is expected per voucher and not two after
        // the second.
        destino = TDestinoPaginasArchivo(dir.path());
        // The command below opens the browser to choose a format. F7 prints and Escape closes, so
        // the labels come out although the browser ends cancelled.
        AlAbrirVentana<TFrmListaDePreciosFormatos>([&](TFrmListaDePreciosFormatos* f) {
            ASSERT_TRUE(f->IrA(L.IdListaPrecio));
            Tecla(Foco(f), Qt::Key_F7);
            Tecla(Foco(f), Qt::Key_Escape);
        });
        TComprobanteComando c;
        c.IdComprobante = comp;
        const TResultadoComando r = ComandoImprimirEtiquetas(c);
        EXPECT_TRUE(r.Mensajes.isEmpty());
        // 3 + 2 units give five labels on one page of ten; 2.5 and -3
        // units give two.
        ASSERT_EQ(destino.Documentos().size(), 1) << seam.messages().join(QStringLiteral(" / ")).toStdString();
        const TDestinoPaginasArchivo::Documento& d = destino.Documentos().first();
        EXPECT_FALSE(d.vistaPrevia);
        EXPECT_EQ(d.titulo, QStringLiteral("Gondola_Pag1"));
        const QString texto = PdfText(d.archivo);
        // A label carries its article's code once, so counting the code counts the labels. Voucher
        // 9701 buys 3 and 2 units. In 9702 the fraction of 2.5 is dropped, which gives 2, and -3
        // gives none.
        EXPECT_EQ(texto.count(QStringLiteral("PL-100")), comp == 9701 ? 3 : 2) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("PL-300")), comp == 9701 ? 2 : 0) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("121"))) << texto.toStdString();
    }
    // Two rows after two vouchers: the second run does not add to what the first left in the
    // working table.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ArtsTmp")), 2);
}

// Follows a supplier's sheet from file to saved prices. The whole dialogue with the import window
// is set up first and runs later, when the special list's command opens it; the answers for its
// messages and its file dialog are queued in the order they are asked for.
TEST_F(ListasPreciosFrm, TheSpecialListImportsAPricesSheet)
{
    const QString hoja = dir.filePath(QStringLiteral("proveedor.xlsx"));
    // The rows carry the awkward cases: commas within a text, a decimal comma, a column without
    // heading, an empty cell, an unknown code and a price that is no number.
    EscribirXlsx(hoja,
                 {{QStringLiteral("Codigo"), QStringLiteral("Detalle"), QStringLiteral("Lista"), QString()},
                  {QStringLiteral("DS-TAL350"), QStringLiteral("Taladro, banco"), QStringLiteral("1500,50"),
                   QStringLiteral("x")},
                  {QStringLiteral("DS-SIE185"), QString(), QStringLiteral("2000"), QString()},
                  {QStringLiteral("DS-NOHAY"), QStringLiteral("Otro"), QStringLiteral("abc"), QString()}},
                 true);
    seam.answerMessage(mrOk); // prices without taxes
    seam.answerFile(hoja);
    AlAbrirVentana<TFrmImportacionDatos>([&](TFrmImportacionDatos* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Importar datos Externos"));
        EXPECT_EQ(f->CmbAccion->currentText(), QStringLiteral("PRECIOS"));
        // Opened for prices, the window fixes the action; opened from the general entry, the next
        // test finds it free to choose.
        EXPECT_FALSE(f->CmbAccion->isEnabled());
        EXPECT_FALSE(f->BtnRelacionar->isEnabled());
        f->BtnAbrir->click();
        // Three rows, the headings not counted.
        EXPECT_EQ(f->LblLeidos->text(), QStringLiteral("Cantidad de Registros Leidos : 3"));
        auto relaciona = [&](const QString& col, const QString& campo) {
            f->LstCamposPlanilla->setCurrentItem(f->LstCamposPlanilla->findItems(col, Qt::MatchExactly).value(0));
            f->LstCamposDestino->setCurrentItem(f->LstCamposDestino->findItems(campo, Qt::MatchExactly).value(0));
            f->BtnRelacionar->click();
        };
        // The window lists the sheet's headings in capitals, and the search is exact, so "Codigo"
        // has to be asked for as "CODIGO".
        relaciona(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
        relaciona(QStringLiteral("DETALLE"), QStringLiteral("Descripcion"));
        relaciona(QStringLiteral("LISTA"), QStringLiteral("PrecioVenta2"));
        EXPECT_EQ(f->LstRelaciones->item(2)->text(), QStringLiteral("LISTA --> PrecioVenta2"));
        // The sheet's codes are the supplier's own, so they mean nothing until a supplier is
        // chosen; the preview just below is refused for that reason.
        f->ChkCodigoProveedor->setChecked(true);
        seam.answerMessage(mrOk);
        f->BtnPrevisualizar->click(); // no supplier yet
        EXPECT_TRUE(seam.messages().contains(kErrSinProveedor));
        // The supplier comes from the company finder, by code.
        AlAbrirVentana<TFrmEmpresasMuestra>([](TFrmEmpresasMuestra* m) {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Seleccione un Proveedor"));
            // Searched by its code, the supplier is picked.
            m->EdtCodigo->setText(QStringLiteral("P9701"));
            // The first Return runs the search by code and the second, on the grid, picks the row
            // found.
            Tecla(m->EdtCodigo, Qt::Key_Return);
            EXPECT_GE(m->Modelo().MyQMuestraEmpresas.recordCount(), 1);
            Tecla(m->cxGrid, Qt::Key_Return);
        });
        f->BtnProveedor->click();
        EXPECT_EQ(f->Modelo().Proveedor(), 9701);
        EXPECT_EQ(f->EdtProveedor->text(), QStringLiteral("P9701 DISTRIBUIDORA SUR S.A."));
        seam.answerMessage(mrOk);
        f->BtnPrevisualizar->click();
        // Of the three rows, TAL350 and SIE185 lead to articles and NOHAY does not, so the grid
        // shows two. The one value that is no number is "abc".
        EXPECT_EQ(f->LblEstado[1]->text(), QStringLiteral("Sincronizados    : 2"));
        EXPECT_EQ(f->LblEstado[3]->text(), QStringLiteral("Valores no numéricos : 1"));
        EXPECT_EQ(f->Grilla->model()->rowCount(), 2);
        EXPECT_TRUE(f->BtnDescuento->isEnabled());
        EXPECT_TRUE(f->BtnEliminarFila->isEnabled());
        // With prices, rows can be removed but not added; the customers import in the next test
        // allows both.
        EXPECT_FALSE(f->BtnAgregarFila->isEnabled());
        // A price typed into the grid; the code that found the article stays.
        GrillaModelo* g = f->ModeloPrevia();
        const int colPrecio = g->IndiceColumna(QStringLiteral("PrecioVenta2"));
        EXPECT_FALSE(g->flags(g->index(0, g->IndiceColumna(QStringLiteral("Codigo")))) & Qt::ItemIsEditable);
        // The second row is the article PL-200, whose price in the sheet is 2000.
        f->Grilla->setCurrentIndex(g->index(1, colPrecio));
        // A digit typed on the grid opens the cell's editor and is its first character. The rest
        // has to go to the editor, which exists only from then on.
        Tecla(f->Grilla, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        auto* celda = CeldaEnEdicion(f);
        ASSERT_NE(celda, nullptr);
        for (const QString& k : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(",")})
            Tecla(celda, k.at(0).unicode(), Qt::NoModifier, k);
        Tecla(celda, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        EXPECT_EQ(celda->text(), QStringLiteral("2100,5"));
        // The discount asks two things in turn, the column and then the percentage, so the hook
        // for the second window is set within the first, before F2 accepts the column.
        AlAbrirVentana<TFrmListBoxDlg>([](TFrmListBoxDlg* l) {
            EXPECT_EQ(l->windowTitle(), QStringLiteral("Indique Columa"));
            AlAbrirVentana<TFrmFloatDlg>([](TFrmFloatDlg* d) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("% Descuento"));
                d->JvCalcEdit->setValue(10);
                Tecla(Foco(d), Qt::Key_F2);
            });
            l->cxListBox->setCurrentRow(0);
            Tecla(Foco(l), Qt::Key_F2);
        });
        // The cell is still open at this point, and the click takes in what was typed: 2100.5 less
        // 10 % is 1890.45, whereas the sheet's 2000 would give 1800.
        f->BtnDescuento->click();
        // The working table holds the company's code for the article, not the supplier's.
        EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT PrecioVenta2 FROM TMPTable WHERE Codigo = 'PL-200'")),
                         1890.45);
        // Accepting the window asks which column holds the price, so this hook is set before the
        // F2 that accepts.
        AlAbrirVentana<TFrmListBoxDlg>([](TFrmListBoxDlg* l) {
            EXPECT_EQ(l->windowTitle(), QStringLiteral("Seleccione un Columa"));
            l->cxListBox->setCurrentRow(0);
            Tecla(Foco(l), Qt::Key_F2);
        });
        Tecla(Foco(f), Qt::Key_F2);
    });
    // From the special list's command, with the articles' own windows.
    RestauraProveedor<TProveedorArticulos> restaura;
    TArticulosUi ui;
    Proveedor<TProveedorArticulos>::Registrar(ui);
    TFrmListaDePreciosEspeciales lista(0);
    lista.NuevosPrecios();
    lista.EdtDescripcion->setText(QStringLiteral("Distribuidora Sur 2027"));
    lista.GuardarLista();
    // The list is saved first so that it has an id, by which its prices are read back below.
    const qint64 idLista = lista.IdListaActual();
    ASSERT_GT(idLista, 0);
    // The import window opens here and the hook set at the start runs; the call returns once the
    // window has closed.
    lista.AccImportarExcel->trigger();
    EXPECT_EQ(lista.MyQArticulos.recordCount(), 2) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    // The imported rows are in the list's query until this writes them; the prices are then read
    // back through the lookup by list and article.
    lista.GuardarArticulos();
    double precio = 0;
    ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(idLista), 9701, precio));
    // 1500.50 less 10 %. The other article comes out at 1890.45, the price typed in the grid after
    // its discount.
    EXPECT_DOUBLE_EQ(precio, 1350.45);
    ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(idLista), 9702, precio));
    EXPECT_DOUBLE_EQ(precio, 1890.45);
    EXPECT_TRUE(seam.messages().contains(
        QStringLiteral("Los Precios a importar deben estar expresados SIN Impuestos (Precios Netos)")));
    // The import drops its working table when the prices are handed over, so reading it must fail.
    EXPECT_THROW(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMPTable")), DbError);

    // Cancelled: no table name and no working table left.
    QString tabla = QStringLiteral("x");
    // Neither start value is a natural result: the name is set to "x" so that finding it empty
    // proves that the call cleared it.
    quint8 tipo = 9;
    AlAbrirVentana<TFrmImportacionDatos>([](TFrmImportacionDatos* f) { Tecla(Foco(f), Qt::Key_Escape); });
    EXPECT_EQ(PrendeFrmDataImportPrices(tabla, false, tipo), 2);
    EXPECT_TRUE(tabla.isEmpty());
}

// The general entry of the window, used twice: stock into a deposit, then customers with the grid
// edited by hand. Both runs write to the real tables from inside the window and leave by "Salir",
// which gives result 1.
TEST_F(ListasPreciosFrm, TheImportWindowWritesStockAndCompaniesTypedInTheGrid)
{
    // Stock taken into the deposit picked.
    const QString stock = dir.filePath(QStringLiteral("stock.xlsx"));
    EscribirXlsx(stock,
                 {{QStringLiteral("Codigo"), QStringLiteral("Cantidad")},
                  {QStringLiteral("PL-100"), QStringLiteral("5")},
                  {QStringLiteral("NO-EXISTE"), QStringLiteral("3")}},
                 true);
    // Rows, sum and lowest deposit in one text. Over no rows SUM and MIN are null and CONCAT_WS
    // would skip them, so IFNULL is what makes "0|0|0" out of an article without stock.
    const QString cuenta = QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), IFNULL(SUM(Stock), 0), "
                                          "IFNULL(MIN(Id_Deposito), 0)) FROM Stock WHERE Id_Articulo = 9701");
    const QString antes = Valor<QString>(cuenta);
    ASSERT_EQ(antes, QStringLiteral("0|0|0"));
    AlAbrirVentana<TFrmImportacionDatos>([&](TFrmImportacionDatos* f) {
        EXPECT_EQ(f->CmbAccion->currentText(), QStringLiteral("IMPORTAR"));
        EXPECT_TRUE(f->CmbAccion->isEnabled());
        // Here the window writes by itself and hands nothing back, so it offers "Salir" in place
        // of accept.
        EXPECT_FALSE(f->cxBtnAceptar->isVisibleTo(f));
        EXPECT_TRUE(f->BtnSalir->isVisibleTo(f));
        EXPECT_FALSE(f->GrpProveedor->isVisibleTo(f));
        EXPECT_FALSE(f->GrpDeposito->isVisibleTo(f));
        seam.answerMessage(mrOk);
        f->CmbTabla->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the choice of the table is emitted by hand.
        // It shows the notice, answered by the line queued above, and brings up the deposit group.
        emit f->CmbTabla->activated(1);
        EXPECT_TRUE(seam.messages().contains(
            QStringLiteral("Al ingresar movimientos de Stock externos, estos incrementaran el stock ya existente.")));
        ASSERT_TRUE(f->GrpDeposito->isVisibleTo(f));
        EXPECT_EQ(f->EdtDeposito->text(), QStringLiteral("Sin Deposito"));
        AlAbrirVentana<TFrmDepositosABM>([](TFrmDepositosABM* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Seleccione el deposito de Ingreso"));
            Tecla(d, Qt::Key_F2); // the first by code
        });
        f->BtnDeposito->click();
        EXPECT_EQ(f->EdtDeposito->text(), QStringLiteral("CEN - Depósito central"));
        f->BtnLimpiarDeposito->click();
        EXPECT_EQ(f->EdtDeposito->text(), QStringLiteral("Sin deposito"));
        // A hook serves one opening, so picking the deposit again needs another.
        AlAbrirVentana<TFrmDepositosABM>([](TFrmDepositosABM* d) { Tecla(d, Qt::Key_F2); });
        f->BtnDeposito->click();
        seam.answerFile(stock);
        f->BtnAbrir->click();
        Relaciona(f, QStringLiteral("CODIGO"), QStringLiteral("CodArt"));
        Relaciona(f, QStringLiteral("CANTIDAD"), QStringLiteral("Stock"));
        seam.answerMessage(mrOk);
        f->BtnPrevisualizar->click();
        // NO-EXISTE matches no article, so one of the sheet's two rows remains and one record is
        // written.
        EXPECT_EQ(f->Grilla->model()->rowCount(), 1);
        seam.answerMessage(mrOk); // the random key
        seam.answerMessage(mrOk);
        f->BtnTabla->click();
        EXPECT_TRUE(seam.messages().contains(QStringLiteral("Se han agregado 1 registros a la tabla Stock")))
            << seam.messages().join(QStringLiteral(" / ")).toStdString();
        f->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmDataImport(), 1);
    // One row of 5 units in deposit 1, the CEN picked the second time.
    EXPECT_EQ(Valor<QString>(cuenta), QStringLiteral("1|5|1"));

    // Customers: the owner picked, a cell typed in capitals, a row added and
    // one deleted before writing.
    const QString clientes = dir.filePath(QStringLiteral("clientes.xlsx"));
    EscribirXlsx(clientes,
                 {{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Direccion")},
                  {QStringLiteral("C9901"), QStringLiteral("Perez, Juan"), QStringLiteral("Calle 7, 450")},
                  {QStringLiteral("C9902"), QStringLiteral("Gomez, Maria"), QString()}},
                 true);
    // Drops the stock run's messages, so the checks below see those of this run.
    seam.clear();
    AlAbrirVentana<TFrmImportacionDatos>([&](TFrmImportacionDatos* f) {
        const QString entidad = f->LblEntidad->text();
        AlAbrirVentana<TFrmEntidadesSucursales>([](TFrmEntidadesSucursales* e) { Tecla(e, Qt::Key_F2); });
        f->BtnEntidad->click();
        // F2 takes the company the finder stands on, which is the one already shown, so the label
        // does not change.
        EXPECT_EQ(f->LblEntidad->text(), entidad);
        EXPECT_EQ(f->Modelo().IdEntidad(), 1);
        f->CmbTabla->setCurrentIndex(2);
        emit f->CmbTabla->activated(2);
        seam.answerFile(clientes);
        f->BtnAbrir->click();
        Relaciona(f, QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
        Relaciona(f, QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
        Relaciona(f, QStringLiteral("DIRECCION"), QStringLiteral("Direccion"));
        seam.answerMessage(mrOk);
        f->BtnPrevisualizar->click();
        ASSERT_EQ(f->Grilla->model()->rowCount(), 2);
        EXPECT_TRUE(f->BtnAgregarFila->isEnabled());
        GrillaModelo* g = f->ModeloPrevia();
        const int colNombre = g->IndiceColumna(QStringLiteral("Nombre"));
        const int colCodigo = g->IndiceColumna(QStringLiteral("Codigo"));
        // Types a whole cell as a user would: the first character goes to the grid and opens the
        // editor, the others go to the editor, and the edit is then confirmed. The text must not
        // be empty, since its first character is taken without a check. The editor turns what it
        // gets into capitals.
        auto escribir = [&](int fila, int col, const QString& texto) {
            f->Grilla->setCurrentIndex(g->index(fila, col));
            Tecla(f->Grilla, texto.at(0).toUpper().unicode(), Qt::NoModifier, texto.left(1));
            auto* celda = CeldaEnEdicion(f);
            ASSERT_NE(celda, nullptr);
            for (const QChar c : texto.mid(1))
                Tecla(celda, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            EXPECT_EQ(celda->text(), texto.toUpper());
            f->ConfirmarEdicion();
        };
        escribir(0, colNombre, QStringLiteral("perez juan e hijos"));
        f->BtnAgregarFila->click();
        ASSERT_EQ(f->Grilla->model()->rowCount(), 3);
        // The added row is the last one and becomes current, ready to be typed in.
        EXPECT_EQ(f->Grilla->currentIndex().row(), 2);
        escribir(2, colCodigo, QStringLiteral("c9903"));
        escribir(2, colNombre, QStringLiteral("ruiz, ana"));
        EXPECT_EQ(g->TextoCelda(2, colNombre), QStringLiteral("RUIZ, ANA"));
        // Row 1 is Gomez, C9902. Three rows less this one leave the edited Perez and the new Ruiz,
        // the two records written below.
        f->Grilla->setCurrentIndex(g->index(1, colCodigo));
        f->BtnEliminarFila->click();
        EXPECT_EQ(f->Grilla->model()->rowCount(), 2);
        // Writing to the table asks two questions, as it did with the stock, so two answers are
        // queued.
        seam.answerMessage(mrOk);
        seam.answerMessage(mrOk);
        f->BtnTabla->click();
        EXPECT_TRUE(seam.messages().contains(QStringLiteral("Se han agregado 2 registros a la tabla Clientes")))
            << seam.messages().join(QStringLiteral(" / ")).toStdString();
        f->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmDataImport(), 1);
    // The address was not typed in the grid and still ends in capitals, so the import itself
    // converts it. The added customer has no address: IFNULL turns the null into an empty text,
    // giving "//", because GROUP_CONCAT would otherwise leave that whole row out.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Codigo, '=', Nombre, '/', IFNULL(Direccion, ''), '/', "
                                            "Clase ORDER BY Codigo SEPARATOR '|') FROM Empresas WHERE Codigo LIKE "
                                            "'C99%'")),
              QStringLiteral("C9901=PEREZ JUAN E HIJOS/CALLE 7, 450/C|C9903=RUIZ, ANA//C"));
    // The window leaves no working table behind.
    EXPECT_THROW(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMPTable")), DbError);
}

} // namespace
