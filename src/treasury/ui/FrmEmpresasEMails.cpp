/*
 * Lets the user pick one of an entity's addresses and supplies the callbacks through which mailing
 * asks its questions. The grid's rows follow the order of m_filas, so the current row indexes that
 * list directly. The global FrmEmpresasEMails tells whether the picker is open: its address goes
 * to PrendeModal, and a second call is turned away while it is set.
 */
#include "treasury/ui/FrmEmpresasEMails.h"

#include "core/messages/Mensajes.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "printing/ui/FrmMailCuentasABM.h"
#include "printing/ui/PreguntasImpresion.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmEmpresasEMails* FrmEmpresasEMails = nullptr;

TFrmEmpresasEMails::TFrmEmpresasEMails(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmEmpresasEMails"));
    setWindowTitle(QStringLiteral("Muestra Empresas"));
    Grilla = new QTableWidget(0, 1, this);
    Grilla->setObjectName(QStringLiteral("cxGrdEMails"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("E-Mails")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->verticalHeader()->hide();
    Grilla->horizontalHeader()->setStretchLastSection(true);
    cuerpo()->addWidget(Grilla);
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { IntentaAceptar(); });
    resize(420, 240);
}

void TFrmEmpresasEMails::PreparaFrm(const QString& Titulo, qint32 IdEmp)
{
    PoneTitulo(Titulo, QStringLiteral("Muestra Empresas"));
    m_filas = EmailsEmpresa(IdEmp);
    Grilla->setRowCount(int(m_filas.size()));
    for (int i = 0; i < m_filas.size(); ++i)
        Grilla->setItem(i, 0, new QTableWidgetItem(m_filas[i].direccion));
    // Lets the user accept at once with the first address. With no addresses there is no current
    // row, and IndiceElegido gives 0.
    if (!m_filas.isEmpty())
        Grilla->setCurrentCell(0, 0);
}

quint8 TFrmEmpresasEMails::IndiceElegido() const
{
    const int fila = Grilla->currentRow();
    // The answer is the row's stored indice, not its position: if the first row holds indice 2,
    // choosing it gives 2.
    return fila >= 0 && fila < m_filas.size() ? m_filas[fila].indice : quint8(0);
}

quint8 PrendeFrmEmpresasEMails(const QString& Titulo, qint32 IdEmp, quint8& EMailInx)
{
    if (FrmEmpresasEMails) {
        MsjInfo(QStringLiteral("El formulario Muestra de Empresas, ya se encuentra abierto"));
        return 0;
    }
    if (IdEmp == 0)
        return 0;
    // Held in a local so that EMailInx changes only when an address was really accepted.
    quint8 indice = 0;
    const int r = PrendeModal<TFrmEmpresasEMails>(
        &FrmEmpresasEMails, [&](TFrmEmpresasEMails& f) { f.PreparaFrm(Titulo, IdEmp); },
        [&](TFrmEmpresasEMails& f, int res) {
            indice = f.IndiceElegido();
            return res;
        });
    if (r == mrOk && indice != 0)
        EMailInx = indice;
    // Accepting with no address counts as a cancel: r of mrOk with indice 0 returns mrCancel.
    // Other results pass through unchanged.
    return r == mrOk && indice != 0 ? quint8(1) : quint8(r == mrOk ? mrCancel : r);
}

TPreguntasMail PreguntasMailAlUsuario()
{
    TPreguntasMail p;
    // Assigns only the base part of p, which brings in the printing questions; the mail's own ones
    // are set below.
    static_cast<TPreguntasImpresion&>(p) = PreguntasImpresionAlUsuario();
    // An id of 0 tells the caller that no account was chosen.
    p.ElegirCuenta = [](const QSet<quint8>& tipos) {
        int id = 0;
        return PrendeFrmMailCuentasABM(false, tipos, id) == mrOk ? id : 0;
    };
    // nullopt means cancelled, which keeps it distinct from a line accepted empty.
    p.PedirEmail = [](const QString& titulo) -> std::optional<QString> {
        QString linea;
        if (PrendeFrmLinea(titulo, linea, false) != mrOk)
            return std::nullopt;
        return linea;
    };
    p.ElegirEmail = [](const QString& titulo, qint32 idEmp) {
        quint8 i = 0;
        return PrendeFrmEmpresasEMails(titulo, idEmp, i) == mrOk ? i : quint8(0);
    };
    // The text is edited through the caller's reference; the result says whether it was accepted.
    p.EditarMensaje = [](const QString& titulo, QString& texto) {
        return PrendeFrmMemoDlg(titulo, false, texto) == mrOk;
    };
    return p;
}

} // namespace trv
