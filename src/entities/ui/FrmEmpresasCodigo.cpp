/*
 * Lets the user settle on one company by typing its code, picking its name or using the search
 * window. All three ways end in m_modelo, which holds the chosen company and decides whether it
 * can be accepted; Mostrar then brings the controls in line with it. Preparar has to run before
 * the window is used, because it opens the model and fills the name list from its rows.
 * PrendeFrmEmpresasCodigo follows that order and copies the company out on acceptance.
 */
#include "entities/ui/FrmEmpresasCodigo.h"

#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresaMensaje.h"
#include "entities/ui/FrmEmpresasMuestra.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSqlRecord>

namespace trv {

TFrmEmpresasCodigo::TFrmEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp, const TREmpresa& E, bool PermiteCambiarClase,
                                       QWidget* parent)
    : TFrmDlgBase(parent), m_modelo(SoCEmp, E), m_clases(SoCEmp), m_cambiarClase(PermiteCambiarClase)
{
    setObjectName(QStringLiteral("FrmEmpresasCodigo"));
    setWindowTitle(QStringLiteral("Ingrese Código de Empresa"));
    auto* form = new QFormLayout;
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(10);
    form->addRow(QStringLiteral("Código :"), EdtCodigo);
    CmbNombre = new QComboBox(this);
    CmbNombre->setObjectName(QStringLiteral("CmbNombre"));
    CmbNombre->setEditable(false);
    CmbNombre->setMinimumWidth(320);
    form->addRow(QString(), CmbNombre);
    cuerpo()->addLayout(form);
    BtnBuscar = new QPushButton(QStringLiteral("&Buscar [F3]"), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    cuerpo()->addWidget(BtnBuscar, 0, Qt::AlignRight);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    LblEstado = new QLabel(StatusBar);
    StatusBar->addWidget(LblEstado, 1);
    cuerpo()->addWidget(StatusBar);
    cxBtnAceptar->setEnabled(false);
    cxBtnAceptar->setDefault(true);

    // Codes are typed in upper case.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText puts the cursor at the end, so its position is saved and restored; typing "b"
        // inside "AC" gives "ABC" with the cursor still after the B. setText does not emit
        // textEdited, so this slot does not call itself again.
        if (t != t.toUpper()) {
            const int pos = EdtCodigo->cursorPosition();
            EdtCodigo->setText(t.toUpper());
            EdtCodigo->setCursorPosition(pos);
        }
    });
    // editingFinished comes both on Enter and when the edit loses the focus.
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] { BuscarCodigo(); });
    connect(CmbNombre, &QComboBox::activated, this, [this](int fila) { ElegirNombre(fila); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { Buscar(); });
}

void TFrmEmpresasCodigo::Preparar()
{
    m_modelo.Abrir();
    m_llenando = true;
    CmbNombre->clear();
    const DataCursor& q = m_modelo.MyQEmp;
    for (int r = 0; r < q.recordCount(); ++r) {
        const Fila f(q.record(r));
        // The id travels as item data, so Mostrar and ElegirNombre work by id and two companies
        // with the same name stay distinct.
        CmbNombre->addItem(VariantATexto(f.v("Nombre")), QVariant(VariantAEntero(f.v("Id_Emp"))));
    }
    m_llenando = false;
    Mostrar();
}

void TFrmEmpresasCodigo::Mostrar()
{
    cxBtnAceptar->setEnabled(m_modelo.AceptarHabilitado());
    LblEstado->setText(m_modelo.Estado());
    // Writing only a different text leaves the cursor alone when the code is already right.
    if (EdtCodigo->text() != m_modelo.Codigo())
        EdtCodigo->setText(m_modelo.Codigo());
    m_llenando = true;
    // Without an acceptable company the index is -1, which leaves the name list with nothing
    // selected.
    const int fila =
        m_modelo.AceptarHabilitado() ? CmbNombre->findData(QVariant(qint64(m_modelo.Emp().IdEmpresa))) : -1;
    CmbNombre->setCurrentIndex(fila);
    m_llenando = false;
}

void TFrmEmpresasCodigo::BuscarCodigo()
{
    bool elegida = false;
    // elegida stays false when the search does not run to its end. Mostrar follows in either case,
    // so the status text and the accept button reflect the model even after a failed search.
    RunGuarded([&] { elegida = m_modelo.BuscarCodigo(EdtCodigo->text()); });
    Mostrar();
    if (elegida && m_modelo.AceptarHabilitado())
        cxBtnAceptar->setFocus();
}

void TFrmEmpresasCodigo::ElegirNombre(int fila)
{
    if (m_llenando || fila < 0)
        return;
    const qint32 id = qint32(CmbNombre->itemData(fila).toLongLong());
    bool elegida = false;
    RunGuarded([&] { elegida = m_modelo.ElegirId(id); });
    if (elegida) {
        Mostrar();
        cxBtnAceptar->setFocus();
    }
}

void TFrmEmpresasCodigo::Buscar()
{
    // The search window works on a copy, so leaving it without a choice does not touch the model's
    // company.
    TREmpresa e = m_modelo.Emp();
    if (PrendeFrmEmpresasMuestra(windowTitle(), EmpOrdXNombre, m_cambiarClase, m_clases, e) != 1)
        return;
    bool elegida = false;
    RunGuarded([&] { elegida = m_modelo.ElegirId(e.IdEmpresa); });
    if (elegida) {
        Mostrar();
        cxBtnAceptar->setFocus();
    }
}

// Both conditions are needed: the model must allow acceptance and the company must have a real id,
// not 0.
bool TFrmEmpresasCodigo::Aceptable() { return m_modelo.AceptarHabilitado() && m_modelo.Emp().IdEmpresa != 0; }

bool TFrmEmpresasCodigo::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F3) {
        Buscar();
        return true;
    }
    return false;
}

void TFrmEmpresasCodigo::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    if (m_modelo.AceptarHabilitado())
        cxBtnAceptar->setFocus();
    else
        EdtCodigo->setFocus();
}

int PrendeFrmEmpresasCodigo(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClaseEmpresa,
                            const SetOfClasesEmpresas& SoCEmp)
{
    // The scope object lives until the function returns, so it also covers the company messages
    // shown after the window closes.
    const EnterModeScope enter(true);
    const int r = PrendeModal<TFrmEmpresasCodigo>(
        nullptr,
        [&](TFrmEmpresasCodigo& f) {
            if (!Titulo.isEmpty())
                f.setWindowTitle(Titulo);
            return RunGuarded([&] { f.Preparar(); });
        },
        [&](TFrmEmpresasCodigo& f, int modal) {
            if (modal == mrOk)
                E = f.Elegida();
            return modal;
        },
        SoCEmp, E, PermiteCambiarClaseEmpresa);
    // E already holds the accepted company at this point, so the messages are those of the new
    // choice.
    if (r == mrOk)
        PrendeFrmEmpresaMensaje(E);
    return r;
}

} // namespace trv
