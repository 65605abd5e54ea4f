/*
 * Lists the price list formats of one TipoLista, either to maintain them or to choose one, as
 * m_modoABM decides through the visible buttons. Leer fills the grid and goes back to a format by
 * its id. Nuevo, Edita, Elimina and Imprimir act on the format given by IdActual and end with
 * another Leer, so the grid shows what is stored after each of them.
 */
#include "articles/ui/FrmListaDePreciosFormatos.h"

#include "articles/ui/FrmListasDePreciosDatos.h"
#include "articles/ui/ListasDePrecioRpt.h"
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

// Ends with Leer, which needs the grid already tied to m_formatos.
TFrmListaDePreciosFormatos::TFrmListaDePreciosFormatos(bool ModoABM, TArticulosOrdenadosX OrdX, quint8 TipoLista,
                                                       qint32 IdComprobanteEtiquetas, QWidget* parent)
    : TFrmDlgBase(parent), m_modoABM(ModoABM), m_ordX(OrdX), m_tipoLista(TipoLista),
      m_idComprobante(IdComprobanteEtiquetas)
{
    setObjectName(QStringLiteral("FrmListaDePreciosFormatos"));
    setWindowTitle(QStringLiteral("Formatos Listas De Precios"));
    Grilla = new GrillaVista(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->SetQuery(&m_formatos);
    Grilla->SetFilaFiltro(QString());
    cuerpo()->addWidget(Grilla, 1);
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Each button goes in at the front, so they are created from right to left: Salir first
        // and Nuevo last reads Nuevo, Edita, Elimina, Imprimir, Salir.
        botones()->insertWidget(0, b);
        return b;
    };
    BtnSalir = boton("BtnSalir", QStringLiteral("Salir"));
    BtnImprimir = boton("BtnImprimir", QStringLiteral("&Imprimir [F7]"));
    BtnElimina = boton("BtnElimina", QStringLiteral("&Elimina"));
    BtnEdita = boton("BtnEdita", QStringLiteral("&Edita"));
    BtnNuevo = boton("BtnNuevo", QStringLiteral("&Nuevo"));
    // BtnImprimir is left out on purpose of both groups, as it is shown in either mode.
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina, BtnSalir})
        b->setVisible(ModoABM);
    cxBtnAceptar->setVisible(!ModoABM);
    cxBtnCancelar->setVisible(!ModoABM);
    connect(BtnNuevo, &QPushButton::clicked, this, &TFrmListaDePreciosFormatos::Nuevo);
    connect(BtnEdita, &QPushButton::clicked, this, &TFrmListaDePreciosFormatos::Edita);
    connect(BtnElimina, &QPushButton::clicked, this, &TFrmListaDePreciosFormatos::Elimina);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmListaDePreciosFormatos::Imprimir);
    connect(BtnSalir, &QPushButton::clicked, this, &TFrmListaDePreciosFormatos::reject);
    Leer();
}

TFrmListaDePreciosFormatos::~TFrmListaDePreciosFormatos() = default;

void TFrmListaDePreciosFormatos::Leer(qint32 Ir)
{
    // Taken before the cursor is closed, because IdActual reads from it. Without an id to go to,
    // the present format is kept.
    const qint32 antes = Ir ? Ir : IdActual();
    RunGuarded([&] {
        m_formatos.close();
        m_formatos.setSql(SQLFormatosListas(m_tipoLista));
        m_formatos.open(Conexion().MyConnection);
    });
    Grilla->SetColumnasLista({ColumnaGrilla(QStringLiteral("Titulo"), QStringLiteral("Descripción Lista")),
                              ColumnaGrilla(QStringLiteral("FechaUltImp"), QStringLiteral("Ultima Impresión"))},
                             QStringLiteral("Titulo"));
    Grilla->Recargar();
    // If the format is gone, IrA finds nothing and selects no row.
    if (antes)
        IrA(antes);
}

qint32 TFrmListaDePreciosFormatos::IdActual() const
{
    if (!m_formatos.active() || m_formatos.isEmpty())
        return 0;
    // The selected row of the grid comes first; the cursor's row serves only while the grid has
    // none. The range check covers an index that no longer fits the rows.
    const int fila = Grilla->currentIndex().isValid() ? Grilla->currentIndex().row() : m_formatos.recNo();
    if (fila < 0 || fila >= m_formatos.recordCount())
        return 0;
    return m_formatos.record(fila).value(QStringLiteral("Id_ListaPrecio")).toInt();
}

bool TFrmListaDePreciosFormatos::IrA(qint32 Id)
{
    for (int i = 0; i < m_formatos.recordCount(); ++i)
        if (m_formatos.record(i).value(QStringLiteral("Id_ListaPrecio")).toInt() == Id) {
            Grilla->setCurrentIndex(Grilla->model()->index(i, 0));
            return true;
        }
    return false;
}

void TFrmListaDePreciosFormatos::Nuevo()
{
    qint32 id = 0;
    // Result 1 goes to the new format; otherwise the reread keeps the present one.
    if (PrendeFrmListasDePreciosDatos(true, id) == 1)
        Leer(id);
    else
        Leer();
}

void TFrmListaDePreciosFormatos::Edita()
{
    qint32 id = IdActual();
    if (id == 0)
        return;
    PrendeFrmListasDePreciosDatos(false, id);
    Leer(id);
}

void TFrmListaDePreciosFormatos::Elimina()
{
    const qint32 id = IdActual();
    if (id == 0)
        return;
    // Read for the title in the question; if it cannot be read, nothing is deleted.
    TRListaPrecio L;
    if (!RunGuarded([&] { LeerListaPrecio(id, L); }))
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar Lista de precio : ") + L.Titulo))
        return;
    RunGuarded([&] { EliminarListaPrecio(id); });
    // The deleted id is no longer found, whereas after a failed delete the same row is selected
    // again.
    Leer();
}

void TFrmListaDePreciosFormatos::Imprimir()
{
    const qint32 id = IdActual();
    // Disabling the button does not stop F7, which calls this method directly; m_imprimiendo keeps
    // a second print from starting during the first.
    if (id == 0 || m_imprimiendo)
        return;
    TRListaPrecio L;
    if (!RunGuarded([&] { LeerListaPrecio(id, L); }))
        return;
    m_imprimiendo = true;
    BtnImprimir->setEnabled(false);
    // The stored type of the format chooses the window, and only labels receive the voucher.
    // Another type opens nothing.
    if (L.TipoLista == kTipoListaStandard)
        PrendeFrmListasDePrecioRpt(id, m_ordX);
    else if (L.TipoLista == kTipoListaEtiquetas)
        PrendeFrmListasDePrecioEtiquetas(id, m_ordX, m_idComprobante);
    BtnImprimir->setEnabled(true);
    m_imprimiendo = false;
    // Rereads the date of the last print shown in the grid.
    Leer(id);
}

bool TFrmListaDePreciosFormatos::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F7) {
        Imprimir();
        return true;
    }
    return false;
}

quint8 PrendeFrmListaDePreciosFormatos(bool ModoABM, TArticulosOrdenadosX OrdX, quint8 TipoLista, qint32& IdListaPrecio,
                                       qint32 IdComprobanteEtiquetas)
{
    return PrendeModal<TFrmListaDePreciosFormatos>(
        nullptr, SinPreparar,
        [&](TFrmListaDePreciosFormatos& f, int r) {
            // Filled for every result, a cancel included, so the caller must look at the result
            // before using the id; it is 0 without a format.
            IdListaPrecio = f.IdActual();
            return quint8(r);
        },
        ModoABM, OrdX, TipoLista, IdComprobanteEtiquetas);
}

} // namespace trv
