// Editing a saved order from the voucher inspector, offscreen on the real
// server and driven by keys: the voucher list opens the inspector of a
// pending order, its "Editar" opens the editor on it; a quantity changed
// and a line typed are saved on F9 after the question (No keeps the window
// open), with the same id, number and date, and the inspector shows the new
// total. A voucher annulled meanwhile keeps the editor open with the
// changes; Esc then starts a new order in the same window. A save that
// fails at one of its statements leaves the order as it was and the
// editor open with the changes.
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "printing/FormulariosPrueba.h"
#include "core/data/Consulta.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/IniFile.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/GuardadoEdicion.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }

// A pending order (type 6, state 8) of customer 2 with 4 latex and 2
// rollers, written as the generation writes it.
qint32 SembrarPedido(const char* numero)
{
    TEditorFacturador ed(TFNPedidoArticulos);
    GetREmpresa(EmpOrdXId, 2, ed.Emp);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = 6, Id_PtoVta = 2, NroPtoVta = '0002', Numero = '%1', "
                        "Id_Empresa = 2, CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', "
                        "CUIT = '30711234566', CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1, Id_Vendedor = 15, CodigoVendedor = '900', "
                        "PrecioSeleccionado = 2, Fecha_y_Hora = '2026-12-10 10:30:00' WHERE Id_TmpComp = %2")
             .arg(QLatin1String(numero))
             .arg(id));
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                        "Descripcion, Cantidad, CantTotal, Piezas, Id_TasaIva, PorcGravadoIVA, "
                        "ImportePantallaunitario, ImportePantallaunitarioSD, CostoPantallaunitario, CotizacionDivisa, "
                        "DivisaArticulo, AfectaStock, TipoArticulo, Estado) VALUES "
                        "(%1, 1, 9941, 'LAT-20', 'Latex interior blanco 20 L', 4, 4, 1, 5, 100, 1000, 1000, 600, 1, "
                        "'P', 0, 1, 20), "
                        "(%1, 2, 9942, 'ROD-22', 'Rodillo antigota 22 cm', 2, 2, 1, 5, 100, 500, 500, 300, 1, 'P', 0, "
                        "1, 20)")
             .arg(id));
    TEstadoFacturador e;
    EstadoDesdeEmpresaActiva(e);
    RecalcularComprobanteTmp(id, e, true);
    TRComprobante c;
    InicRegsCompTasaIvaTMP(ed);
    EXPECT_TRUE(AsignaTMPComprobante(ed, c));
    EXPECT_TRUE(InsertRegComprobante(c));
    GrabarDetallesComprobante(ed, c);
    Insert_TablasTMP2TablasCalculadas(ed, c);
    TComprobanteTmp f;
    EliminaTMPS(ed, f);
    CambiarEstado(c.IdComprobante, 8);
    return c.IdComprobante;
}

QString LineasDe(qint32 id, const QString& condicion)
{
    return Valor<QString>(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) "
                                         "ORDER BY NroDeRenglon SEPARATOR '; '), '') FROM ComprobantesDetalles "
                                         "WHERE Id_Comprobante = %1 AND %2")
                              .arg(id)
                              .arg(condicion));
}

QString Identidad(qint32 id)
{
    return Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Comprobante, TipoComprobante, NroPtoVta, "
                                         "NroComprobante, DATE(Fecha), Estado) FROM Comprobantes "
                                         "WHERE Id_Comprobante = %1")
                              .arg(id));
}

// The order as its save may change it: header, lines, VAT rows and the
// calculated copy with its note and lines.
QString FotoPedido(qint32 id)
{
    return Valor<QString>(
        QStringLiteral("SELECT CONCAT_WS('|', (SELECT CONCAT_WS(',', Estado, CAST(Total AS DECIMAL(14,2)), "
                       "IFNULL(Id_Usuario, 0)) FROM Comprobantes WHERE Id_Comprobante = %1), (SELECT "
                       "GROUP_CONCAT(CONCAT(Id_Articulo, 'x', Cantidad + 0, ':', Estado) ORDER BY Id_Venta) FROM "
                       "ComprobantesDetalles WHERE Id_Comprobante = %1), (SELECT GROUP_CONCAT(CONCAT(Id_TasaIVA, "
                       "':', Estado)) FROM ComprobantesTasasIva WHERE Id_Comprobante = %1), (SELECT "
                       "CONCAT_WS(',', CAST(TotalFinal AS DECIMAL(14,2)), Estado, IFNULL(Nota, '')) FROM "
                       "ComprobantesCalc WHERE Id_Comp = %1), (SELECT GROUP_CONCAT(CONCAT(Id_Articulo, 'x', "
                       "Cantidad + 0, ':', Estado) ORDER BY Id_CompDetalleCalc) FROM CompDetallesCalc WHERE "
                       "Id_Comp = %1))")
            .arg(id));
}

class EdicionVentana : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("edicvent"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql"),
                                           QStringLiteral("tests/invoicing/seeds/edicion-comprobante.sql")}));
        // The list opens the inspector with the voucher-state permission.
        AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, "
                                         "Estado) VALUES (1, 'admin', 6, NULL, 20)"));
        // The inspector's "Editar" reaches the editor through the invoicing
        // windows' provider, as in the program.
        InstalarFacturacionUi();
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // No minimum to invoice and no manual numbering in the way.
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso IN (23, 31)"));
        // Every type prints on one form at the counter point of sale.
        ASSERT_TRUE(dir.isValid());
        QStringList ini;
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + QStringLiteral("=f");
        const QString carpeta = dir.filePath(QStringLiteral("forms"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QStringList lineas;
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        EscribirFormulario(carpeta + QStringLiteral("/f.frm"), DescripcionFactura("V21"));
        InicWRegPtoVta(1, 2, QList<int>{12});
        SetWRegFormsPath(2, carpeta);
        // No form chosen yet in this run (an edit's save asks the note and
        // prints only after one was).
        TerminarImpresion();
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
        LiberarIni();
    }

    // The editor's grid: where a key goes, a cell reached, a text typed.
    static QWidget* Destino(TFrmFacturador* v)
    {
        QWidget* e = v->DBGrdFact->indexWidget(v->DBGrdFact->currentIndex());
        return e ? e : v->DBGrdFact;
    }
    static void Escribir(TFrmFacturador* v, const QString& texto)
    {
        for (QChar c : texto)
            Tecla(Destino(v), c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    static void IrA(TFrmFacturador* v, int linea, int col)
    {
        v->Grd.IrALinea(linea);
        v->Grd.IrAColumna(col);
        v->DBGrdFact->Sincronizar();
    }
    // 6 latex instead of 4, and a new line of 3 enamels typed by code.
    static void Cambiar(TFrmFacturador* v)
    {
        IrA(v, 0, ColCantidad);
        Escribir(v, QStringLiteral("6"));
        Tecla(Destino(v), Qt::Key_Tab);
        IrA(v, int(v->f.Detalles.size()) - 1, ColCantidad);
        const size_t n = v->f.Detalles.size();
        for (int i = 0; i < 20 && v->f.Detalles.size() == n; ++i)
            Tecla(Destino(v), Qt::Key_Tab);
        ASSERT_EQ(v->f.Detalles.size(), n + 1);
        IrA(v, int(n), ColCodigoArticulo);
        Escribir(v, QStringLiteral("ESM-4"));
        Tecla(Destino(v), Qt::Key_Tab);
        for (int i = 0; i < 6 && v->Grd.Columna() != ColCantidad; ++i)
            Tecla(Destino(v), Qt::Key_Tab);
        ASSERT_EQ(v->Grd.Columna(), ColCantidad);
        Escribir(v, QStringLiteral("3"));
        Tecla(Destino(v), Qt::Key_Tab);
    }

    static inline QString* schema = nullptr;
    TempProgramFolder programa;
    ScriptedSeam seam;
    QTemporaryDir dir;
};

} // namespace

TEST_F(EdicionVentana, AnOrderEditedFromTheInspectorKeepsItsIdentityAndShowsItsNewTotal)
{
    const qint32 id = SembrarPedido("00005101");
    ASSERT_GT(id, 0);
    const QString identidad = Identidad(id);
    const QString numeradores =
        Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Id_PtoVta, Tipo, ProximoNro) "
                                      "ORDER BY Id_PtoVta, Tipo) FROM NumeradoresComprobantes"));
    const qint64 ctacte = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM CCEmpre"));
    bool editado = false;
    QString totalInspector;
    AlAbrir([&](QDialog* d) {
        auto* lista = qobject_cast<TFrmComprobantesMuestra*>(d);
        ASSERT_NE(lista, nullptr);
        int fila = -1;
        for (int i = 0; i < lista->Filas().size(); ++i)
            if (lista->Filas()[i].IdComprobante == id)
                fila = i;
        ASSERT_GE(fila, 0);
        lista->Grilla->setCurrentCell(fila, TFrmComprobantesMuestra::cFecha);
        QTimer::singleShot(0, [&] {
            auto* insp = qobject_cast<TFrmComprobantesABM*>(QApplication::activeModalWidget());
            ASSERT_NE(insp, nullptr);
            ASSERT_EQ(insp->Comprobante().Cab.IdComprobante, id);
            QPushButton* editar = insp->Boton(QStringLiteral("Editar"));
            ASSERT_NE(editar, nullptr);
            QTimer::singleShot(0, [&] {
                auto* v = qobject_cast<TFrmFacturador*>(QApplication::activeModalWidget());
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->JvLblTitulo->text(), QStringLiteral("Editor Nota de Pedido de Artículos"));
                EXPECT_EQ(v->windowTitle(), GetNombreYNroComprobante(id));
                EXPECT_EQ(v->cxBtnTerminar->text(), QStringLiteral("Guardar [F9]"));
                v->TimerFront->stop();
                Cambiar(v);
                // No: nothing saved, the window stays with the changes.
                seam.clear();
                seam.answerMessage(mrNo);
                Tecla(v, Qt::Key_F9);
                EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Desea guardar los cambios efectuados en el ") +
                                                       GetNombreYNroComprobante(id) + QStringLiteral(" ?")});
                EXPECT_TRUE(v->isVisible());
                EXPECT_TRUE(v->isEnabled());
                EXPECT_EQ(LineasDe(id, QStringLiteral("NOT(Estado = 22)")), QStringLiteral("LAT-20 x 4; ROD-22 x 2"));
                // Yes: saved and closed.
                seam.clear();
                seam.answerMessage(mrYes);
                // The finish stays off after a No until the grid turns it
                // on again when the user moves in it.
                EXPECT_FALSE(v->cxBtnTerminar->isEnabled());
                v->Acciones.HabilitarTerminar(true);
                // The form chosen when the order was loaded prints a note:
                // the save asks it, and OK keeps it as it is.
                QString nota;
                AlAbrir([&nota](QDialog* n) {
                    nota = n->windowTitle();
                    Tecla(n, Qt::Key_F2);
                });
                Tecla(v, Qt::Key_F9);
                EXPECT_EQ(nota, QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(6));
                EXPECT_FALSE(v->isVisible());
                EXPECT_EQ(v->result(), int(mrOk));
                editado = true;
            });
            editar->click();
            totalInspector = insp->EdtTotal->text();
            insp->reject();
        });
        emit lista->Grilla->cellDoubleClicked(fila, TFrmComprobantesMuestra::cFecha);
        lista->reject();
    });
    TRComprobante c;
    PrendeFrmComprobantesMuestra(QString(), false, false, 2, SetOfTipoComprobante{6}, SetOfEstadoComprobante{8}, c);
    ASSERT_TRUE(editado);
    EXPECT_EQ(trv::FrmFacturador, nullptr);

    EXPECT_EQ(Identidad(id), identidad);
    EXPECT_EQ(LineasDe(id, QStringLiteral("NOT(Estado = 22)")), QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));
    EXPECT_EQ(LineasDe(id, QStringLiteral("Estado = 22")), QStringLiteral("LAT-20 x 4; ROD-22 x 2"));
    const double total =
        Valor<double>(QStringLiteral("SELECT Total FROM Comprobantes WHERE Id_Comprobante = %1").arg(id));
    EXPECT_GT(total, 0);
    EXPECT_EQ(totalInspector, TextoImporte(total));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', CAST(TotalFinal AS DECIMAL(15,2)), Estado) FROM "
                                            "ComprobantesCalc WHERE Id_Comp = %1")
                                 .arg(id)),
              QString::number(total, 'f', 2) + QStringLiteral("|98"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_Articulo, ' x ', Cantidad + 0) ORDER BY "
                                            "NroRenglon SEPARATOR '; ') FROM CompDetallesCalc WHERE Id_Comp = %1 "
                                            "AND NOT(Estado = 22)")
                                 .arg(id)),
              QStringLiteral("9941 x 6; 9942 x 2; 9943 x 3"));
    // No stock, payment or number moved; no work rows left.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Stock WHERE Id_Comprobante = %1").arg(id)), 0);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM CCEmpre")), ctacte);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Id_PtoVta, Tipo, "
                                            "ProximoNro) ORDER BY Id_PtoVta, Tipo) FROM NumeradoresComprobantes")),
              numeradores);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 0);
}

TEST_F(EdicionVentana, AVoucherAnnulledMeanwhileKeepsTheChangesAndEscStartsANewOrder)
{
    const qint32 id = SembrarPedido("00005102");
    ASSERT_GT(id, 0);
    const QString identidad = Identidad(id);
    bool visto = false;
    AlAbrir([&](QDialog* d) {
        auto* v = qobject_cast<TFrmFacturador*>(d);
        ASSERT_NE(v, nullptr);
        v->TimerFront->stop();
        Cambiar(v);
        const qint64 trabajo = v->ed.IdCompTmp();
        // Another workstation annuls the order.
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 3 WHERE Id_Comprobante = %1").arg(id));
        seam.clear();
        seam.answerMessage(mrYes);
        Tecla(v, Qt::Key_F9);
        EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("Desea guardar los cambios efectuados en el ") +
                                                    GetNombreYNroComprobante(id) + QStringLiteral(" ?"),
                                                kCompEdicionDadoDeBaja}));
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->isEnabled());
        EXPECT_TRUE(v->cxBtnTerminar->isEnabled());
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) "
                                                "ORDER BY NroRenglon SEPARATOR '; ') FROM Tmp_ComprobanteDetalle "
                                                "WHERE Id_TmpComp = %1 AND NOT(Estado = 22) AND Id_Articulo > 0")
                                     .arg(trabajo)),
                  QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));

        // Esc, Yes: the edit is dropped and the window holds a new order.
        seam.clear();
        seam.answerMessage(mrYes);
        Tecla(v, Qt::Key_Escape);
        EXPECT_EQ(seam.messages(), QStringList{kCancelarOperacion});
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(v->ed.EsEdit);
        EXPECT_EQ(v->ed.TipoFacturador(), int(TFNPedidoArticulos));
        EXPECT_EQ(v->cxBtnTerminar->text(), QStringLiteral("Terminar [F9]"));
        EXPECT_NE(v->ed.IdCompTmp(), trabajo);
        EXPECT_EQ(Valor<qint64>(
                      QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(trabajo)),
                  0);
        visto = true;
        v->cxBtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmFacturadorEditarComprobante(id, true, TMEFNormal), int(mrCancel))
        << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto);
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 8 WHERE Id_Comprobante = %1").arg(id));
    EXPECT_EQ(Identidad(id), identidad);
    EXPECT_EQ(LineasDe(id, QStringLiteral("TRUE")), QStringLiteral("LAT-20 x 4; ROD-22 x 2"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 0);
}

// The form chosen when the order was loaded prints a note, so the save of
// an edit asks the voucher's note with the note dialog: Esc there leaves the
// voucher untouched and the editor open with the changes; OK stores the
// note typed with the edit.
TEST_F(EdicionVentana, TheSavesNoteDialogCancelledTouchesNothingAndAcceptedStoresTheNote)
{
    const qint32 id = SembrarPedido("00005103");
    ASSERT_GT(id, 0);
    const auto foto = [id] { return FotoPedido(id); };
    const QString antes = foto();
    const QString titulo = QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(6);
    QStringList notas;
    bool visto = false;
    AlAbrir([&](QDialog* d) {
        auto* v = qobject_cast<TFrmFacturador*>(d);
        ASSERT_NE(v, nullptr);
        v->TimerFront->stop();
        Cambiar(v);
        const qint64 trabajo = v->ed.IdCompTmp();
        // Esc on the note dialog.
        seam.clear();
        seam.answerMessage(mrYes);
        AlAbrir([&](QDialog* n) {
            auto* nota = qobject_cast<TFrmNotaDlg*>(n);
            ASSERT_NE(nota, nullptr);
            notas << nota->windowTitle();
            Tecla(nota, Qt::Key_Escape);
        });
        Tecla(v, Qt::Key_F9);
        EXPECT_EQ(notas, QStringList{titulo});
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Desea guardar los cambios efectuados en el ") +
                                               GetNombreYNroComprobante(id) + QStringLiteral(" ?")});
        EXPECT_EQ(foto(), antes);
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->isEnabled());
        EXPECT_TRUE(v->cxBtnTerminar->isEnabled());
        EXPECT_EQ(v->ed.IdCompTmp(), trabajo);
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) "
                                                "ORDER BY NroRenglon SEPARATOR '; ') FROM Tmp_ComprobanteDetalle "
                                                "WHERE Id_TmpComp = %1 AND NOT(Estado = 22) AND Id_Articulo > 0")
                                     .arg(trabajo)),
                  QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));

        // F9 again: the note typed and accepted is saved with the edit.
        seam.answerMessage(mrYes);
        AlAbrir([&](QDialog* n) {
            auto* nota = qobject_cast<TFrmNotaDlg*>(n);
            ASSERT_NE(nota, nullptr);
            notas << nota->windowTitle();
            nota->cxTxtEdtNota[0]->setText(QStringLiteral("Entregar por el portón lateral"));
            Tecla(nota, Qt::Key_F2);
        });
        Tecla(v, Qt::Key_F9);
        EXPECT_FALSE(v->isVisible());
        visto = true;
    });
    EXPECT_EQ(PrendeFrmFacturadorEditarComprobante(id, true, TMEFNormal), int(mrOk))
        << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto);
    EXPECT_EQ(notas, (QStringList{titulo, titulo}));
    EXPECT_EQ(LineasDe(id, QStringLiteral("NOT(Estado = 22)")), QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Nota FROM ComprobantesCalc WHERE Id_Comp = %1").arg(id)),
              QStringLiteral("Entregar por el portón lateral\r\n\r\n\r\n"));
    TerminarImpresion();
}

// The save's new lines are refused by the server: the user is told, the
// order stays as it was and the editor open with the changes, and F9 again
// saves them.
TEST_F(EdicionVentana, ASaveThatFailsMidwayKeepsTheOrderAsItWasAndTheChangesOnScreen)
{
    const qint32 id = SembrarPedido("00005104");
    ASSERT_GT(id, 0);
    const QString antes = FotoPedido(id);
    const QString pregunta = QStringLiteral("Desea guardar los cambios efectuados en el ") +
                             GetNombreYNroComprobante(id) + QStringLiteral(" ?");
    // The form chosen when the order was loaded prints a note: OK keeps it.
    const auto aceptarNota = [] { AlAbrir([](QDialog* n) { Tecla(n, Qt::Key_F2); }); };
    bool visto = false;
    AlAbrir([&](QDialog* d) {
        auto* v = qobject_cast<TFrmFacturador*>(d);
        ASSERT_NE(v, nullptr);
        v->TimerFront->stop();
        Cambiar(v);
        const qint64 trabajo = v->ed.IdCompTmp();
        const auto lineasTrabajo = [trabajo] {
            return Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) "
                                                 "ORDER BY NroRenglon SEPARATOR '; ') FROM Tmp_ComprobanteDetalle "
                                                 "WHERE Id_TmpComp = %1 AND NOT(Estado = 22) AND Id_Articulo > 0")
                                      .arg(trabajo));
        };
        ASSERT_EQ(lineasTrabajo(), QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));
        seam.clear();
        seam.answerMessage(mrYes);
        aceptarNota();
        InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ComprobantesDetalles"), 1);
        Tecla(v, Qt::Key_F9);
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        // The question, then the failure told as an error.
        ASSERT_EQ(seam.messages().size(), 2) << seam.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(seam.messages()[0], pregunta);
        EXPECT_EQ(seam.events().last().kind, MsgKind::Error);
        EXPECT_EQ(FotoPedido(id), antes);
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->isEnabled());
        EXPECT_TRUE(v->cxBtnTerminar->isEnabled());
        EXPECT_EQ(v->ed.IdCompTmp(), trabajo);
        EXPECT_EQ(lineasTrabajo(), QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));

        // F9 again: saved and closed.
        seam.answerMessage(mrYes);
        aceptarNota();
        Tecla(v, Qt::Key_F9);
        EXPECT_FALSE(v->isVisible());
        visto = true;
    });
    EXPECT_EQ(PrendeFrmFacturadorEditarComprobante(id, true, TMEFNormal), int(mrOk))
        << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto);
    EXPECT_EQ(Identidad(id), QStringLiteral("%1|6|0002|00005104|2026-12-10|8").arg(id));
    EXPECT_EQ(LineasDe(id, QStringLiteral("NOT(Estado = 22)")), QStringLiteral("LAT-20 x 6; ROD-22 x 2; ESM-4 x 3"));
    EXPECT_EQ(LineasDe(id, QStringLiteral("Estado = 22")), QStringLiteral("LAT-20 x 4; ROD-22 x 2"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 0);
    TerminarImpresion();
}
