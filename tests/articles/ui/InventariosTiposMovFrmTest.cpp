// The stock-movement types window and the inventory window offscreen on the
// real server with the demo data: a company without types gets the four
// defaults once, in either mode; each picker lists its kind, accepts with F2
// or a double click and leaves the id alone when cancelled; a reason typed
// in lower case is saved upper-cased. The inventory of a deposit is
// previewed, generated and printed (the preview's pages written to a PDF),
// "Generar Inventario" stays off until the next preview, "&Imprimir" and
// the inspector's reprint print the same list, and a failing detail leaves
// the voucher deleted, told and unprinted.
#include "articles/ui/ProveedorArticulos.h"
#include "articles/Inventarios.h"
#include "articles/ui/FrmInventariosABM.h"
#include "articles/ui/FrmTiposMovsStockABM.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

inline constexpr char kEtiqueta[] = "inventfrm";
inline constexpr char kSemilla[] = "tests/articles/seeds/inventarios.sql";

class VentanasInventario : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    void TearDown() override
    {
        QuitarFallasInyectadas();
        SetElegirDepositoInventario({});
        EmpresaDeLaSuite::TearDown();
    }
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // The grid's rows, "<Tipo>|<Motivo>".
    static QStringList Filas(TFrmTiposMovsStockABM& f)
    {
        QStringList l;
        f.MyQ.first();
        for (int i = 0; i < f.MyQ.recordCount(); ++i, f.MyQ.next())
            l << f.MyQ.value(QStringLiteral("IncStockSTR")).toString() + QLatin1Char('|') +
                     f.MyQ.value(QStringLiteral("Motivo")).toString();
        return l;
    }
    QString CantidadTipos() { return Texto(QStringLiteral("SELECT COUNT(*) FROM Stock_TipoMovimientos")); }
    QTemporaryDir dir;
    int previas = 0;
    // The next preview window writes what it shows to a PDF and closes; the
    // PDF's text, read once the preview is gone, lands in `texto`.
    void CapturarPrevia(QString& pdf)
    {
        pdf = dir.filePath(QStringLiteral("previa%1.pdf").arg(++previas));
        QTimer::singleShot(0, [pdf] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QPrinter* p = dlg->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            emit dlg->paintRequested(p);
            dlg->reject();
        });
    }
};

const QString kMovDep = QStringLiteral("Movimiento entre depositos");

} // namespace

TEST_F(VentanasInventario, TiposDeUnaEmpresaSinTiposYSusSelectores)
{
    ScriptedSeam seam;
    Exec(QStringLiteral("DELETE FROM Stock_TipoMovimientos"));
    const QStringList bajas{QStringLiteral("Baja|") + kMovDep, QStringLiteral("Baja|Mortandad"),
                            QStringLiteral("Baja|Destrucción")};
    struct Caso {
        const char* que;
        bool abm, alta;
        QString titulo;
        QStringList filas;
    };
    const Caso casos[] = {
        {"picker de bajas primero", false, false, QStringLiteral("Seleccione tipo Movimiento Baja de Stock"), bajas},
        {"picker de altas",
         false,
         true,
         QStringLiteral("Seleccione tipo Movimiento Alta de Stock"),
         {QStringLiteral("Alta|") + kMovDep}},
        {"mantenimiento", true, true, QStringLiteral("ABM de TiposMovsStock"),
         QStringList{QStringLiteral("Alta|") + kMovDep} + bajas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TFrmTiposMovsStockABM f(c.abm, c.alta);
        EXPECT_EQ(f.windowTitle(), c.titulo);
        EXPECT_EQ(Filas(f), c.filas);
        EXPECT_EQ(f.PnlEdicion->isVisibleTo(&f), c.abm);
        EXPECT_EQ(f.cxBtnNuevo->isVisibleTo(&f), c.abm);
        EXPECT_EQ(CantidadTipos(), QStringLiteral("4"));
    }

    // The picker through its entry: cancelled leaves the id, F2 and a double
    // click give the row's.
    const quint16 mortandad = quint16(
        Texto(QStringLiteral("SELECT Id_StkTMov FROM Stock_TipoMovimientos WHERE Motivo = 'Mortandad'")).toInt());
    struct Eleccion {
        const char* que;
        int tecla; // 0: a double click
        int resultado;
        quint16 id;
    };
    const Eleccion elecciones[] = {
        {"Esc", Qt::Key_Escape, 2, 777},
        {"F2", Qt::Key_F2, 1, mortandad},
        {"doble click", 0, 1, mortandad},
    };
    for (const Eleccion& e : elecciones) {
        SCOPED_TRACE(e.que);
        QTimer::singleShot(0, [&e] {
            auto* f = qobject_cast<TFrmTiposMovsStockABM*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            f->MyQ.first();
            while (f->MyQ.value(QStringLiteral("Motivo")).toString() != QStringLiteral("Mortandad"))
                f->MyQ.next();
            const QModelIndex ix = f->cxGrid->Modelo()->index(f->MyQ.recNo(), 0);
            f->cxGrid->setCurrentIndex(ix);
            if (e.tecla == 0) {
                emit f->cxGrid->doubleClicked(ix);
            } else {
                QKeyEvent k(QEvent::KeyPress, e.tecla, Qt::NoModifier);
                QApplication::sendEvent(f->cxGrid, &k);
            }
        });
        quint16 id = 777;
        EXPECT_EQ(PrendeFrmTiposMovsStockABM(false, false, id), e.resultado);
        EXPECT_EQ(id, e.id);
    }
    // A double click in maintenance mode chooses nothing.
    {
        TFrmTiposMovsStockABM f(true, true);
        emit f.cxGrid->doubleClicked(f.cxGrid->Modelo()->index(0, 0));
        EXPECT_EQ(f.result(), 0);
    }
    EXPECT_EQ(CantidadTipos(), QStringLiteral("4"));
}

TEST_F(VentanasInventario, NuevoEditarYEliminarUnTipo)
{
    ScriptedSeam seam;
    TFrmTiposMovsStockABM f(true, true);
    f.Nuevo();
    EXPECT_TRUE(f.cxBtnGrabar->isEnabled());
    f.CbxTipo->setCurrentIndex(1);
    f.EdtMotivo->setText(QStringLiteral("rotura en depósito 'b'"));
    ASSERT_TRUE(f.Grabar());
    EXPECT_FALSE(f.cxBtnGrabar->isEnabled());
    const qint64 id = f.IdActual();
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Motivo, IncStock, Id_Entidad, Estado) FROM "
                                   "Stock_TipoMovimientos WHERE Id_StkTMov = %1")
                        .arg(id)),
              QStringLiteral("Rotura en depósito 'b'|0|1|20"));
    // Edited into a raising type with a remark.
    f.Edita();
    f.CbxTipo->setCurrentIndex(0);
    f.MemComentario->setPlainText(QStringLiteral("vuelve del taller"));
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', IncStock, Comentario) FROM Stock_TipoMovimientos WHERE "
                                   "Id_StkTMov = %1")
                        .arg(id)),
              QStringLiteral("1|vuelve del taller"));
    // Deleting asks; no keeps it, yes marks it deleted and drops it from the list.
    for (int respuesta : {int(mrNo), int(mrYes)}) {
        ASSERT_TRUE(f.Posicionar(id));
        seam.clear();
        seam.answerMessage(respuesta);
        f.Elimina();
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Seguro de eliminar el tipo de movimiento de Stock?")});
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Stock_TipoMovimientos WHERE Id_StkTMov = %1").arg(id)),
              QStringLiteral("22"));
    EXPECT_FALSE(f.Posicionar(id));
}

TEST_F(VentanasInventario, InventarioDeUnDepositoGeneradoEImpreso)
{
    ScriptedSeam seam;
    InstalarArticulosUi();
    TFrmInventariosABM f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generar Inventarios"));
    EXPECT_EQ(f.EdtDeposito->text(), QStringLiteral("Sin deposito asignado"));
    EXPECT_FALSE(f.BtnGenerar->isEnabled());
    EXPECT_FALSE(f.BtnImprimir->isEnabled());

    // The button opens the deposits window as a picker; cancelled, every
    // deposit stays.
    QString tituloVentana;
    AlAbrir([&](QDialog* d) {
        tituloVentana = d->windowTitle();
        d->reject();
    });
    f.BtnDeposito->click();
    EXPECT_EQ(tituloVentana, QStringLiteral("Seleccione el deposito"));
    EXPECT_EQ(f.EdtDeposito->text(), QStringLiteral("Sin deposito asignado"));
    QString tituloPedido;
    qint32 respuesta = 2;
    SetElegirDepositoInventario([&](const QString& titulo, qint32& id) {
        tituloPedido = titulo;
        id = respuesta;
        return respuesta != 0;
    });
    f.BtnDeposito->click();
    EXPECT_EQ(tituloPedido, QStringLiteral("Seleccione el deposito"));
    EXPECT_EQ(f.IdDep(), 2);
    EXPECT_EQ(f.EdtDeposito->text(), QStringLiteral("SUC - Depósito sucursal Norte"));
    respuesta = 0;
    f.BtnDeposito->click();
    EXPECT_EQ(f.IdDep(), 0);
    EXPECT_EQ(f.EdtDeposito->text(), QStringLiteral("Sin deposito asignado"));
    respuesta = 2;
    f.BtnDeposito->click();

    f.BtnPrevisualizar->click();
    EXPECT_EQ(f.MyQ.recordCount(), 9);
    EXPECT_TRUE(f.BtnGenerar->isEnabled());

    QString pdf;
    CapturarPrevia(pdf);
    f.BtnGenerar->click();
    const qint32 id = f.IdCompInventario();
    ASSERT_NE(id, 0);
    EXPECT_FALSE(f.BtnGenerar->isEnabled());
    EXPECT_TRUE(f.BtnImprimir->isEnabled());
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Estado) FROM Comprobantes WHERE "
                                   "Id_Comprobante = %1")
                        .arg(id)),
              QStringLiteral("11|20"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(Id_Deposito), '|', MAX(Id_Deposito)) FROM "
                                   "InvetarioDetalle WHERE Id_CompInventario = %1")
                        .arg(id)),
              QStringLiteral("9|2|2"));
    const QString impreso = PdfText(pdf).simplified();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Responsable : admin"))) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("SUC - Depósito sucursal Norte")));
    EXPECT_TRUE(impreso.contains(QStringLiteral("DIS-115 Disco de corte 115 mm x 25 2 50,00")));

    // "&Imprimir" and the inspector's "Imprimir [F7]" print the same list.
    QString otra;
    CapturarPrevia(otra);
    f.BtnImprimir->click();
    EXPECT_EQ(PdfText(otra).simplified(), impreso);
    QString desdeInspector;
    CapturarPrevia(desdeInspector);
    TComprobanteComando c;
    c.IdComprobante = id;
    c.Tipo = 11;
    c.Estado = 20;
    ComandoReimprimir(c);
    EXPECT_EQ(PdfText(desdeInspector).simplified(), impreso);
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 11")),
              Texto(QStringLiteral("SELECT COUNT(DISTINCT Id_CompInventario) FROM InvetarioDetalle")));

    // A new preview enables generating again.
    f.BtnPrevisualizar->click();
    EXPECT_TRUE(f.BtnGenerar->isEnabled());
}

TEST_F(VentanasInventario, UnDetalleQueFallaDejaElComprobanteEliminadoYNoImprime)
{
    ScriptedSeam seam;
    TFrmInventariosABM f;
    f.BtnPrevisualizar->click();
    ASSERT_TRUE(f.BtnGenerar->isEnabled());
    const QString vivos =
        QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 11 AND Estado = 20");
    const QString antes = Texto(vivos);
    const QString ultimo = QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 11");
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("InvetarioDetalle"));
    seam.clear();
    // No preview may open: a print would find no modal to close here.
    EXPECT_FALSE(f.Generar());
    EXPECT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(f.IdCompInventario(), 0);
    EXPECT_TRUE(f.BtnGenerar->isEnabled());
    EXPECT_FALSE(f.BtnImprimir->isEnabled());
    EXPECT_EQ(Texto(vivos), antes);
    const QString id = Texto(ultimo);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = ") + id),
              QStringLiteral("22"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM InvetarioDetalle WHERE Id_CompInventario = ") + id),
              QStringLiteral("0"));
}
