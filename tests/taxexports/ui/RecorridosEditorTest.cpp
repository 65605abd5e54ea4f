// The roads a user takes from the main window through the voucher editor
// and the income-tax forms, with the program's own providers and real
// windows: each step presses what a user can press and names the window it
// reaches by its title. A step that reaches no window, another window, or a
// notice that the option is not available yet, fails.
#include "app/Proveedores.h"
#include "articles/ArticulosABM.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/text/Fechas.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFacturador.h"
#include "printing/Formularios.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "taxexports/ui/Recorrido.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/AFIPForms.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/FrmPpal.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Runs `paso` on the next modal window of type T once it shows, for windows
// that open one after another from one press (the next opens when the
// previous closes).
template <class T>
void Luego(std::function<void(T*)> paso)
{
    auto intento = std::make_shared<std::function<void(int)>>();
    QWidget* antes = QApplication::activeModalWidget();
    *intento = [=](int n) {
        QTimer::singleShot(n == 0 ? 0 : 10, [=] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w && w != antes && w->isVisible()) {
                paso(w);
                if (w->isVisible() && ::testing::Test::HasFailure())
                    w->done(0);
            } else if (n < 500) {
                (*intento)(n + 1);
            } else {
                ADD_FAILURE() << "no window " << T::staticMetaObject.className();
            }
        });
    };
    (*intento)(0);
}

// A pending order (type 6, state 8) of the building company (customer 1)
// for 3 latex and 2 rollers, written as the editor's generation writes it.
qint32 SembrarPedido()
{
    TEditorFacturador ed(TFNPedidoArticulos);
    GetREmpresa(EmpOrdXId, 1, ed.Emp);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    Conexion().exec(
        QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = 6, Id_PtoVta = 3, NroPtoVta = '0003', Numero = '00000815', "
                       "Id_Empresa = 1, CodEmpresa = '1', EmpresaNombre = 'CONSTRUCTORA MEDITERRANEA S.R.L.', "
                       "CUIT = '30-70845612-4', CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                       "CotizacionDivisaComprobante = 1, PrecioSeleccionado = 2, "
                       "Fecha_y_Hora = '2025-08-27 10:30:00' WHERE Id_TmpComp = %1")
            .arg(id));
    Conexion().exec(
        QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                       "Descripcion, Cantidad, CantTotal, Piezas, Id_TasaIva, PorcGravadoIVA, "
                       "ImportePantallaunitario, ImportePantallaunitarioSD, CostoPantallaunitario, CotizacionDivisa, "
                       "DivisaArticulo, AfectaStock, TipoArticulo, Estado) VALUES "
                       "(%1, 1, 9961, 'LAT-10', 'Latex exterior blanco 10 L', 3, 3, 1, 5, 100, 860, 860, 520, 1, "
                       "'P', 0, 1, 20), "
                       "(%1, 2, 9962, 'ROD-18', 'Rodillo lana 18 cm', 2, 2, 1, 5, 100, 400, 400, 240, 1, 'P', 0, "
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

class RecorridosEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("recorreditor"), true,
                              {QStringLiteral("tests/taxexports/seeds/arba.sql"),
                               QStringLiteral("tests/taxexports/seeds/recorridos-editor.sql")});
        // The administrator may look at and change vouchers and change an
        // article's prices; the business keeps lots and series.
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (1, 'admin', 6, NULL, 20), (1, 'admin', 18, NULL, 20)"));
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, "
                                        "ActionListName, Activo, Estado) VALUES "
                                        "(1, 'admin', 'All', 882, 'ActArticulosUsaLotesSerie', 1, 20)"));
        InstalarProveedores(TPreguntasImpresion());
    }
    void SetUp() override
    {
        ConnectModule(schema);
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        LiberarDataModule();
        LiberarVXWinReg();
        LiberarIni();
    }


    static QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
};
QString RecorridosEditor::schema;

// Form 799/S from "&Impuestos" > "Ganancias": with the program's sheets it
// asks the sheet's date first; without them it says which sheet it cannot
// reach instead of ending without a word.
TEST_F(RecorridosEditor, Form799sFromTheMenuAsksItsDateOrSaysWhatIsMissing)
{
    DesdeLaVentanaPrincipal([&] {
        QAction* a = Accion("dxBarLargeBtnSiapGanImpForm799sPagoACuenta");
        ASSERT_NE(a, nullptr);
        const Llegada sinHojas = Abre(seam, [a] { a->trigger(); });
        EXPECT_EQ(sinHojas.titulo, QString());
        EXPECT_EQ(seam.messages(), QStringList{kErrFrmSinAcceso + ProgramFolder()});

        for (const char* f : {"forms.ini", "f799s.frm"})
            ASSERT_TRUE(
                QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
                << f;
        const Llegada conHojas = Abre(seam, [a] { a->trigger(); });
        EXPECT_EQ(conHojas.titulo, kTituloFechaFormulario);
        EXPECT_FALSE(conHojas.noDisponible);
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    });
}

// Main window -> ARBANet perceptions -> an invoice's inspector -> "Editar"
// (the VAT-book form) -> "&Edita" -> "..." beside the company -> F5 (the
// company master) -> "&Cbtes.(Ctrl+F2)" -> the orders of August -> the
// pending order's inspector -> "Editar" -> the editor -> the line's "Buscar
// Artículo por Código[F7]" -> F5 -> the article master -> its prices, its
// lots and series, its movements.
TEST_F(RecorridosEditor, FromTheEditorsFinderToTheArticleMaster)
{
    const qint32 pedido = SembrarPedido();
    ASSERT_GT(pedido, 0);
    // The program's forms, the order printed on the delivery note's form:
    // the editor opens only on a voucher it can print.
    QByteArray formularios = ReadAll(BuildPath(QStringLiteral("bin/forms.ini")));
    formularios.replace("[Frm1]", "[Frm1]\nNota de Pedido=remito");
    WriteAll(ProgramFolder() + QStringLiteral("forms.ini"), formularios);
    ASSERT_TRUE(
        QFile::copy(BuildPath(QStringLiteral("bin/remito.frm")), ProgramFolder() + QStringLiteral("remito.frm")));
    QStringList vistos;
    // Each window names itself as it opens; a press must open one.
    auto anotar = [&](const Llegada& l) {
        EXPECT_FALSE(l.titulo.isEmpty());
        EXPECT_FALSE(l.noDisponible) << l.titulo.toStdString();
    };

    auto maestro = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* m = qobject_cast<TFrmArticulosABM*>(w);
        ASSERT_NE(m, nullptr);
        m->Tabs->setCurrentWidget(m->TabPrecios);
        const Llegada precios = Abre(seam, [m] { m->BtnModificarPrecios->click(); });
        anotar(precios);
        vistos << precios.titulo;
        const int lotes = m->Tabs->indexOf(m->TabLotes);
        ASSERT_GE(lotes, 0);
        EXPECT_EQ(m->Tabs->tabText(lotes).toStdString(), "Lotes y Series");
        EXPECT_TRUE(m->Tabs->isTabVisible(lotes));
        m->Tabs->setCurrentIndex(lotes);
        const Llegada movimientos = Abre(seam, [m] { m->BtnMovimientos->click(); });
        anotar(movimientos);
        vistos << movimientos.titulo;
    };
    auto buscador = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* b = qobject_cast<TFrmArticulosMuestra*>(w);
        ASSERT_NE(b, nullptr);
        // The latex, by its code typed and Enter.
        b->EdtCodigo->setText(QStringLiteral("LAT-10"));
        Tecla(b->EdtCodigo, Qt::Key_Return);
        ASSERT_EQ(b->IdActual(), 9961);
        anotar(Abre(
            seam, [b] { Tecla(Foco(b), Qt::Key_F5); }, maestro));
    };
    auto editor = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* v = qobject_cast<TFrmFacturador*>(w);
        ASSERT_NE(v, nullptr);
        v->TimerFront->stop();
        EXPECT_EQ(v->JvLblTitulo->text().toStdString(), "Editor Nota de Pedido de Artículos");
        anotar(Abre(
            seam, [v] { v->BuscarArtculoF71->trigger(); }, buscador));
        v->close();
    };
    // The company's vouchers: the type, the dates, the list, the inspector;
    // back from it, the dates and the type are left.
    auto comprobantesEmpresa = [&](TFrmComprobantesTiposEstados* t) {
        vistos << t->windowTitle();
        // The internal vouchers' family lists the orders.
        QRadioButton* internos = t->RdBtnFamilias[std::size_t(TFamiliaComprobantes::Internos)];
        ASSERT_TRUE(internos->isEnabled());
        internos->click();
        const QList<QListWidgetItem*> tipo = t->LstTipos->findItems(GetNombreTipoComp(6), Qt::MatchExactly);
        QStringList textos;
        for (int r = 0; r < t->LstTipos->count(); ++r)
            textos << t->LstTipos->item(r)->text();
        ASSERT_EQ(tipo.size(), 1) << textos.join(u'|').toStdString();
        t->LstTipos->setCurrentItem(tipo[0]);
        tipo[0]->setSelected(true);
        Luego<TFrmFechasDesdeHasta>([&](TFrmFechasDesdeHasta* f) {
            vistos << f->windowTitle();
            f->PoneFechas(EncodeDate(2025, 8, 1), EncodeDate(2025, 8, 31));
            Luego<TFrmComprobantesMuestra>([&](TFrmComprobantesMuestra* lista) {
                vistos << lista->windowTitle();
                ASSERT_TRUE(lista->Localizar(pedido));
                Luego<TFrmComprobantesABM>([&](TFrmComprobantesABM* i) {
                    EXPECT_EQ(i->Comprobante().Cab.IdComprobante, pedido);
                    vistos << i->windowTitle();
                    QPushButton* editar = i->Boton(QStringLiteral("Editar"));
                    ASSERT_NE(editar, nullptr);
                    seam.clear();
                    Luego<TFrmFacturador>([&](TFrmFacturador* v) { editor(v); });
                    editar->click();
                    Luego<TFrmFechasDesdeHasta>([](TFrmFechasDesdeHasta* f2) {
                        Luego<TFrmComprobantesTiposEstados>([](TFrmComprobantesTiposEstados* t2) { t2->reject(); });
                        f2->reject();
                    });
                    i->reject();
                });
                Tecla(Foco(lista), Qt::Key_F2);
            });
            f->cxBtnAceptar->click();
        });
        Tecla(Foco(t), Qt::Key_F2);
    };
    auto maestroEmpresa = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* m = qobject_cast<TFrmEmpresasABM*>(w);
        ASSERT_NE(m, nullptr);
        Luego<TFrmComprobantesTiposEstados>(comprobantesEmpresa);
        Tecla(m->EdtNombre, Qt::Key_F2, Qt::ControlModifier);
    };
    auto empresas = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* m = qobject_cast<TFrmEmpresasMuestra*>(w);
        ASSERT_NE(m, nullptr);
        anotar(Abre(
            seam, [m] { Tecla(Foco(m), Qt::Key_F5); }, maestroEmpresa));
    };
    auto formularioLIva = [&](QWidget* w) {
        vistos << w->windowTitle();
        auto* f = qobject_cast<TFrmComprobantesABMLIva*>(w);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        anotar(Abre(
            seam, [f] { f->BtnBuscaEmp->click(); }, empresas));
        // Esc leaves the edit; the window closes with the next.
        f->reject();
    };
    auto inspectorFactura = [&](QWidget* d) {
        vistos << d->windowTitle();
        auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
        ASSERT_NE(ins, nullptr);
        QPushButton* editar = ins->Boton(QStringLiteral("Editar"));
        ASSERT_NE(editar, nullptr);
        anotar(Abre(
            seam, [editar] { editar->click(); }, formularioLIva));
    };
    DesdeLaVentanaPrincipal([&] {
        const Llegada grilla = Abre(
            seam, [] { Accion("dxBarBtnIBBArbaNetPercEnVentas")->trigger(); },
            [&](QWidget* w) {
                vistos << w->windowTitle();
                auto* f = PercepcionesDeAgosto(w);
                ASSERT_NE(f, nullptr);
                ASSERT_GT(f->Per.MyQ.recordCount(), 0);
                anotar(Abre(
                    seam, [&] { emit f->cxGrid->FilaDobleClick(0); }, inspectorFactura));
            });
        anotar(grilla);
    });
    // The article's prices are titled by the article.
    EXPECT_EQ(vistos.join(QStringLiteral(" > ")).toStdString(),
              "IB - Percepciones en Ventas > Factura A 0003-00002101 > ABM de Comprobantes > Muestra Empresas > "
              "Datos de Empresas > Tipo de Comprobantes y Estados > Comprobantes entre Fechas > Muestra Comprobantes > "
              "Nota de Pedido 0003-00000815 > Nota de Pedido 0003-00000815 > Muestra de Artículos Generales > "
              "Datos de Artículos y Servicios > LAT-10 - Latex exterior blanco 10 L > "
              "Movimientos de un Artículo entre Fechas");
    EXPECT_EQ(trv::FrmFacturador, nullptr);
}

} // namespace
