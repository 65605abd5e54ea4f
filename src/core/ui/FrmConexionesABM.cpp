#include "core/ui/FrmConexionesABM.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/settings/RegistroUsuario.h"
#include "core/text/Textos.h"
#include "core/ui/PrendeModal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TFrmConexionesABM::TFrmConexionesABM(ArchivoConexiones& archivo, QWidget* parent)
    : TFrmDlgBase(parent), m_archivo(archivo)
{
    setWindowTitle(QStringLiteral("Administrar Conexiones"));
    auto* fila = new QHBoxLayout();
    auto* izq = new QVBoxLayout();
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setPlaceholderText(QStringLiteral("Conexiones"));
    cxGrid = new QListWidget(this);
    izq->addWidget(EdtFiltro);
    izq->addWidget(cxGrid, 1);
    fila->addLayout(izq, 1);

    auto* der = new QVBoxLayout();
    PnlEdicion = new QWidget(this);
    auto* form = new QFormLayout(PnlEdicion);
    EdtConexion = new QLineEdit(PnlEdicion);
    EdtConexion->setMaxLength(80);
    EdtDB = new QLineEdit(PnlEdicion);
    EdtDB->setMaxLength(50);
    EdtServer = new QLineEdit(PnlEdicion);
    EdtPort = new QLineEdit(PnlEdicion);
    EdtPort->setMaxLength(20);
    form->addRow(QStringLiteral("Conexión"), EdtConexion);
    form->addRow(QStringLiteral("Base de Datos"), EdtDB);
    form->addRow(QStringLiteral("Servidor"), EdtServer);
    form->addRow(QStringLiteral("Puerto"), EdtPort);
    der->addWidget(PnlEdicion);
    auto* acciones = new QHBoxLayout();
    BtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), this);
    BtnEdita = new QPushButton(QStringLiteral("&Edita"), this);
    BtnElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    BtnGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    BtnCancela = new QPushButton(QStringLiteral("Ca&ncela"), this);
    BtnTest = new QPushButton(QStringLiteral("&Test"), this);
    BtnTest->hide();
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina, BtnGrabar, BtnCancela, BtnTest}) {
        b->setAutoDefault(false);
        acciones->addWidget(b);
    }
    der->addLayout(acciones);
    fila->addLayout(der, 1);
    cuerpo()->addLayout(fila);

    connect(BtnNuevo, &QPushButton::clicked, this, &TFrmConexionesABM::Nuevo);
    connect(BtnEdita, &QPushButton::clicked, this, &TFrmConexionesABM::Edita);
    connect(BtnElimina, &QPushButton::clicked, this, &TFrmConexionesABM::Elimina);
    connect(BtnGrabar, &QPushButton::clicked, this, &TFrmConexionesABM::Grabar);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmConexionesABM::Cancela);
    connect(cxGrid, &QListWidget::currentRowChanged, this, [this] {
        if (m_modo == Modo::Navegando)
            Mostrar();
    });
    connect(cxGrid, &QListWidget::itemDoubleClicked, this, [this] { IntentaAceptar(); });
    connect(EdtFiltro, &QLineEdit::textChanged, this, &TFrmConexionesABM::Filtrar);
    for (QLineEdit* e : {EdtConexion, EdtDB, EdtServer, EdtPort})
        connect(e, &QLineEdit::textEdited, this, [this] { m_cambiada = true; });
    for (QLineEdit* e : {EdtConexion, EdtDB})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(PrimerLetraMayuscula(e->text())); });
    Releer();
}

qint64 TFrmConexionesABM::IdActual() const
{
    const int i = cxGrid->currentRow();
    return i >= 0 && i < m_conexiones.size() ? m_conexiones[i].IdConexion : 0;
}

void TFrmConexionesABM::Releer(qint64 posicionar)
{
    m_conexiones = m_archivo.Conexiones();
    const QSignalBlocker bloqueo(cxGrid);
    cxGrid->clear();
    int actual = 0;
    for (int i = 0; i < m_conexiones.size(); ++i) {
        cxGrid->addItem(m_conexiones[i].Conexion);
        if (m_conexiones[i].IdConexion == posicionar)
            actual = i;
    }
    if (m_conexiones.isEmpty())
        cxGrid->addItem(QStringLiteral("Sin conexiones"));
    cxGrid->setEnabled(!m_conexiones.isEmpty());
    cxGrid->setCurrentRow(m_conexiones.isEmpty() ? -1 : actual);
    Filtrar();
    Panel(false);
    Mostrar();
}

void TFrmConexionesABM::Filtrar()
{
    const QString f = EdtFiltro->text().trimmed();
    for (int i = 0; i < m_conexiones.size() && i < cxGrid->count(); ++i)
        cxGrid->item(i)->setHidden(!f.isEmpty() && !m_conexiones[i].Conexion.contains(f, Qt::CaseInsensitive));
}

void TFrmConexionesABM::Mostrar()
{
    const int i = cxGrid->currentRow();
    if (i < 0 || i >= m_conexiones.size()) {
        for (QLineEdit* e : {EdtConexion, EdtDB, EdtServer, EdtPort})
            e->clear();
        return;
    }
    const TRConexionLocal& c = m_conexiones[i];
    EdtConexion->setText(c.Conexion);
    EdtDB->setText(c.DB);
    EdtServer->setText(c.Server);
    EdtPort->setText(c.Port);
}

void TFrmConexionesABM::Panel(bool activo)
{
    PnlEdicion->setEnabled(activo);
    const bool hay = !m_conexiones.isEmpty();
    BtnEdita->setEnabled(hay && !activo);
    BtnElimina->setEnabled(hay && !activo);
    cxBtnAceptar->setEnabled(hay || activo);
    BtnNuevo->setEnabled(!activo);
    BtnGrabar->setEnabled(activo);
    BtnCancela->setEnabled(activo);
    if (!activo) {
        m_modo = Modo::Navegando;
        m_cambiada = false;
    }
}

void TFrmConexionesABM::Nuevo()
{
    // A new row starts with this workstation's default server and port; the
    // edits keep what they showed.
    m_fila = TRConexionLocal{};
    if (VXWinReg) {
        m_fila.Server = VXWinReg->WRegGetDefServer();
        m_fila.Port = VXWinReg->WRegGetDefPort();
    }
    EdtConexion->clear();
    EdtDB->clear();
    Panel(true);
    m_modo = Modo::Agregando;
    m_cambiada = true;
    EdtConexion->setFocus();
}

void TFrmConexionesABM::Edita()
{
    const int i = cxGrid->currentRow();
    if (i < 0 || i >= m_conexiones.size())
        return;
    m_fila = m_conexiones[i];
    Panel(true);
    m_modo = Modo::Editando;
    EdtConexion->setFocus();
}

bool TFrmConexionesABM::Grabar()
{
    if (m_modo == Modo::Navegando || !m_cambiada)
        return false;
    if (EdtServer->text().trimmed().isEmpty()) {
        MsjInfo(QStringLiteral("Debe especificar un servidor"));
        EdtServer->setFocus();
        return false;
    }
    if (EdtDB->text().trimmed().isEmpty()) {
        MsjInfo(QStringLiteral("Debe especificar una base de Datos."));
        EdtDB->setFocus();
        return false;
    }
    m_fila.Conexion = EdtConexion->text().trimmed();
    m_fila.DB = EdtDB->text().trimmed();
    m_fila.Server = EdtServer->text().trimmed();
    m_fila.Port = EdtPort->text().trimmed();
    m_archivo.Guardar(m_fila);
    Releer(m_fila.IdConexion);
    return true;
}

void TFrmConexionesABM::Cancela()
{
    Panel(false);
    Mostrar();
}

void TFrmConexionesABM::Elimina()
{
    const int i = cxGrid->currentRow();
    if (i < 0 || i >= m_conexiones.size())
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar la Conexión  \"") + m_conexiones[i].Conexion +
                     QStringLiteral("\" ?")))
        return;
    m_archivo.Eliminar(m_conexiones[i].IdConexion);
    Releer();
}

void TFrmConexionesABM::reject()
{
    if (m_modo != Modo::Navegando) {
        Cancela();
        return;
    }
    TFrmDlgBase::reject();
}

bool TFrmConexionesABM::Aceptable()
{
    // Pending changes are stored as they stand: a new row with the default
    // server and port it started with.
    if (m_modo != Modo::Navegando && m_cambiada) {
        m_fila.Conexion = EdtConexion->text().trimmed();
        m_fila.DB = EdtDB->text().trimmed();
        m_archivo.Guardar(m_fila);
        Releer(m_fila.IdConexion);
    }
    return !m_conexiones.isEmpty();
}

quint8 PrendeFrmConexionesABM(int& IdConexion)
{
    ArchivoConexiones archivo;
    if (!archivo.abrir()) {
        MsjError(archivo.razon());
        return 0;
    }
    try {
        archivo.Conexiones();
    } catch (const AppError& e) {
        // A file whose tables are not the connections' ones.
        MsjError(e.text());
        return 0;
    }
    const EnterModeScope enter(true);
    return PrendeModal<TFrmConexionesABM>(
        nullptr, SinPreparar,
        [&](TFrmConexionesABM& f, int r) {
            if (r == mrOk)
                IdConexion = int(f.IdActual());
            return quint8(r);
        },
        archivo);
}

} // namespace trv
