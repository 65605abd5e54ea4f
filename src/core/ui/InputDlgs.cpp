#include "core/ui/InputDlgs.h"

#include "core/ui/EditFecha.h"


#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Textos.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/PrendeModal.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace trv {

// ---- TSpinEdit64 ------------------------------------------------------------

TSpinEdit64::TSpinEdit64(QWidget* parent)
    : QAbstractSpinBox(parent), m_min(std::numeric_limits<qint64>::min()), m_max(std::numeric_limits<qint64>::max())
{
    setAlignment(Qt::AlignRight);
    lineEdit()->setText(QStringLiteral("0"));
}

bool TSpinEdit64::Lee(const QString& texto, qint64& v) const
{
    bool ok = false;
    v = texto.trimmed().toLongLong(&ok);
    return ok;
}

qint64 TSpinEdit64::value() const
{
    qint64 v = 0;
    if (!Lee(text(), v))
        return m_value;
    return qBound(m_min, v, m_max);
}

void TSpinEdit64::setValue(qint64 v)
{
    m_value = qBound(m_min, v, m_max);
    lineEdit()->setText(QString::number(m_value));
}

void TSpinEdit64::setRange(qint64 minimo, qint64 maximo)
{
    m_min = minimo;
    m_max = qMax(minimo, maximo);
    setValue(value());
}

void TSpinEdit64::stepBy(int steps)
{
    const qint64 v = value();
    qint64 nuevo = 0;
    if (steps > 0)
        nuevo = (v > m_max - steps) ? m_max : v + steps;
    else
        nuevo = (v < m_min - steps) ? m_min : v + steps;
    setValue(nuevo);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit64::stepEnabled() const
{
    const qint64 v = value();
    StepEnabled e = StepNone;
    if (v < m_max)
        e |= StepUpEnabled;
    if (v > m_min)
        e |= StepDownEnabled;
    return e;
}

QValidator::State TSpinEdit64::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    if (t.isEmpty() || (t == QLatin1String("-") && m_min < 0))
        return QValidator::Intermediate;
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]+$"));
    if (!entero.match(t).hasMatch())
        return QValidator::Invalid;
    if (t.startsWith(QLatin1Char('-')) && m_min >= 0)
        return QValidator::Invalid;
    qint64 v = 0;
    if (!Lee(t, v))
        return QValidator::Invalid; // beyond 64 bits
    // Beyond the range on the side more digits lead away from: refused.
    if ((v > m_max && v > 0) || (v < m_min && v < 0))
        return QValidator::Invalid;
    return (v < m_min || v > m_max) ? QValidator::Intermediate : QValidator::Acceptable;
}

void TSpinEdit64::fixup(QString& input) const
{
    qint64 v = 0;
    input = QString::number(Lee(input, v) ? qBound(m_min, v, m_max) : m_value);
}

QValidator::State TCalcEdit::validate(QString& input, int& pos) const
{
    if (minimum() >= 0 && input.contains(QLatin1Char('-')))
        return QValidator::Invalid;
    return QDoubleSpinBox::validate(input, pos);
}

namespace {

QWidget* FormActivo() { return QApplication::activeWindow(); }

void AlFrente(QWidget* w)
{
    w->raise();
    w->activateWindow();
}

} // namespace

// ---- Whole numbers ------------------------------------------------------------

TFrmIntDlg::TFrmIntDlg(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmIntDlg"));
    LblEtiqueta = new QLabel(this);
    LblEtiqueta->setObjectName(QStringLiteral("LblEtiqueta"));
    LblEtiqueta->hide();
    cuerpo()->addWidget(LblEtiqueta);
    JvSpnEditCant = new TSpinEdit64(this);
    JvSpnEditCant->setObjectName(QStringLiteral("JvSpnEditCant"));
    LblEtiqueta->setBuddy(JvSpnEditCant);
    cuerpo()->addWidget(JvSpnEditCant);
    TimerFront = new QTimer(this);
    TimerFront->setObjectName(QStringLiteral("TimerFront"));
    TimerFront->setInterval(4000);
    connect(TimerFront, &QTimer::timeout, this, [this] { AlFrente(this); });
    setMinimumWidth(280);
}

bool TFrmIntDlg::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        IntentaAceptar();
        return true;
    }
    return false;
}

bool TFrmIntDlg::Aceptable()
{
    bool ok = false;
    const qint64 v = JvSpnEditCant->text().trimmed().toLongLong(&ok);
    const qint64 minimo = JvSpnEditCant->Minimo();
    const qint64 maximo = JvSpnEditCant->Maximo();
    if (ok && v >= minimo && v <= maximo)
        return true;
    MsjError(QStringLiteral("Ingrese un número entre %1 y %2.").arg(minimo).arg(maximo));
    JvSpnEditCant->setFocus();
    JvSpnEditCant->selectAll();
    return false;
}

void TFrmIntDlg::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    AlFrente(this);
    TimerFront->start();
    JvSpnEditCant->setFocus();
    JvSpnEditCant->selectAll();
}

namespace {

quint8 EjecutaIntDlg(const QString& titulo, qint64& valor, qint64 minimo, qint64 maximo,
                     const QString& etiqueta = QString())
{
    const EnterModeScope enterOff(false);
    return PrendeModal<TFrmIntDlg>(
        nullptr,
        [&](TFrmIntDlg& frm) {
            frm.setWindowTitle(titulo);
            frm.LblEtiqueta->setText(etiqueta);
            frm.LblEtiqueta->setVisible(!etiqueta.isEmpty());
            frm.JvSpnEditCant->setRange(minimo, maximo);
            frm.JvSpnEditCant->setValue(valor);
        },
        [&](TFrmIntDlg& frm, int r) {
            if (r == mrOk)
                valor = frm.JvSpnEditCant->value();
            return quint8(r);
        },
        FormActivo());
}

} // namespace

quint8 PrendeFrmIntDlg(const QString& Titulo, int& ValorInt)
{
    qint64 v = ValorInt;
    const quint8 r = EjecutaIntDlg(Titulo, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (r == mrOk)
        ValorInt = int(v);
    return r;
}

quint8 PrendeFrmIntDlg(const QString& Titulo, const QString& Etiqueta, int Minimo, int Maximo, int& ValorInt)
{
    qint64 v = qBound(qint64(Minimo), qint64(ValorInt), qint64(Maximo));
    const quint8 r = EjecutaIntDlg(Titulo, v, Minimo, Maximo, Etiqueta);
    if (r == mrOk)
        ValorInt = int(v);
    return r;
}

quint8 PrendeFrmInt64Dlg(const QString& Titulo, qint64& ValorInt64)
{
    qint64 v = ValorInt64;
    const quint8 r = EjecutaIntDlg(Titulo, v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (r == mrOk)
        ValorInt64 = v;
    return r;
}

// ---- Amount -------------------------------------------------------------------

TFrmFloatDlg::TFrmFloatDlg(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFloatDlg"));
    JvCalcEdit = new TCalcEdit(this);
    JvCalcEdit->setObjectName(QStringLiteral("JvCalcEdit"));
    JvCalcEdit->setDecimals(2);
    JvCalcEdit->setGroupSeparatorShown(true);
    JvCalcEdit->setRange(0, 1e18);
    JvCalcEdit->setAlignment(Qt::AlignRight);
    JvCalcEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cuerpo()->addWidget(JvCalcEdit);
    setMinimumWidth(280);
}

quint8 PrendeFrmFloatDlg(const QString& Titulo, bool PermiteNegativo, quint8, double& Valor)
{
    // The edit shows two decimals; a value the user did not touch comes back
    // whole, not rounded to what is shown.
    bool editado = false;
    return PrendeModal<TFrmFloatDlg>(
        nullptr,
        [&](TFrmFloatDlg& frm) {
            PreparaFrmSistema(&frm);
            frm.PoneTitulo(Titulo, QStringLiteral("Valor"));
            if (PermiteNegativo)
                frm.JvCalcEdit->setRange(-1e18, 1e18);
            frm.JvCalcEdit->setValue(Valor);
            QObject::connect(frm.JvCalcEdit, &QDoubleSpinBox::valueChanged, &frm, [&editado] { editado = true; });
        },
        [&](TFrmFloatDlg& frm, int r) {
            if (r == mrOk && editado)
                Valor = frm.JvCalcEdit->value();
            return quint8(r);
        });
}

// ---- Line of text ---------------------------------------------------------------

TFrmLinea::TFrmLinea(bool inputacionObligatoria, QWidget* parent)
    : TFrmDlgBase(parent), m_obligatoria(inputacionObligatoria)
{
    setObjectName(QStringLiteral("FrmLinea"));
    EditLinea = new QLineEdit(this);
    EditLinea->setObjectName(QStringLiteral("EditLinea"));
    cuerpo()->addWidget(EditLinea);
    // With obligatory input there is no Cancel button ("&Aceptar [F2]" takes
    // its place); Esc still cancels.
    cxBtnCancelar->setVisible(!inputacionObligatoria);
    setMinimumWidth(400);
}

bool TFrmLinea::Aceptable()
{
    if (m_obligatoria && SinEspacios(EditLinea->text()).isEmpty()) {
        MsjError(QStringLiteral("El texto ingresado es Incorrecto."));
        EditLinea->setFocus();
        return false;
    }
    return true;
}

bool TFrmLinea::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        IntentaAceptar();
        return true;
    }
    return false;
}

namespace {

quint8 EjecutaLinea(QWidget* owner, const QString& titulo, QString& linea, int largo, bool obligatoria)
{
    const EnterModeScope enterOff(false);
    return PrendeModal<TFrmLinea>(
        nullptr,
        [&](TFrmLinea& frm) {
            PreparaFrmSistema(&frm);
            frm.setWindowTitle(titulo);
            if (largo > 0)
                frm.EditLinea->setMaxLength(largo);
            frm.EditLinea->setText(linea);
        },
        [&](TFrmLinea& frm, int r) {
            if (r == mrOk)
                linea = frm.EditLinea->text();
            return quint8(r);
        },
        obligatoria, owner);
}

} // namespace

quint8 PrendeFrmLinea(const QString& Titulo, QString& Linea, bool InputacionObligatoria)
{
    return EjecutaLinea(nullptr, Titulo, Linea, 0, InputacionObligatoria);
}

quint8 PrendeFrmLineaLargoFijo(const QString& Titulo, QString& Linea, quint8 LargoInptLinea, bool InputacionObligatoria)
{
    return EjecutaLinea(FormActivo(), Titulo, Linea, LargoInptLinea, InputacionObligatoria);
}

// ---- Multi-line text --------------------------------------------------------------

TFrmMemoDlg::TFrmMemoDlg(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmMemoDlg"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    MNota = new QPlainTextEdit(this);
    MNota->setObjectName(QStringLiteral("MNota"));
    MNota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cuerpo()->addWidget(MNota);
    resize(520, 360);
}

namespace {

// The line breaks of a text edit written as CR LF.
QString ConCRLF(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace

quint8 PrendeFrmMemoDlg(const QString& Titulo, bool ReadOnly, QString& Nota)
{
    const EnterModeScope enterOff(false);
    return PrendeModal<TFrmMemoDlg>(
        nullptr,
        [&](TFrmMemoDlg& frm) {
            PreparaFrmSistema(&frm);
            frm.PoneTitulo(Titulo, QStringLiteral("Nota"));
            frm.MNota->setReadOnly(ReadOnly);
            frm.MNota->setPlainText(Nota);
        },
        [&](TFrmMemoDlg& frm, int r) {
            if (r == mrOk)
                Nota = ConCRLF(frm.MNota->toPlainText());
            return quint8(r);
        });
}

// ---- Four-line note ----------------------------------------------------------------

TFrmNotaDlg::TFrmNotaDlg(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmNotaDlg"));
    PnlNota = new QWidget(this);
    PnlNota->setObjectName(QStringLiteral("PnlNota"));
    auto* l = new QVBoxLayout(PnlNota);
    l->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cxTxtEdtNota[i] = new QLineEdit(PnlNota);
        cxTxtEdtNota[i]->setObjectName(QStringLiteral("cxTxtEdtNota%1").arg(i + 1));
        cxTxtEdtNota[i]->setMaxLength(120);
        l->addWidget(cxTxtEdtNota[i]);
    }
    cuerpo()->addWidget(PnlNota);
    setMinimumWidth(520);
}

void TFrmNotaDlg::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    AlFrente(this);
}

void TFrmNotaDlg::changeEvent(QEvent* event)
{
    TFrmDlgBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        raise();
}

quint8 PrendeFrmNotaDlg(const QString& Titulo, bool ReadOnly, QString& Nota)
{
    const EnterModeScope enterOff(false);
    return PrendeModal<TFrmNotaDlg>(
        nullptr,
        [&](TFrmNotaDlg& frm) {
            PreparaFrmSistema(&frm);
            frm.PoneTitulo(Titulo, QStringLiteral("Nota"));
            static const QRegularExpression salto(QStringLiteral("\r\n|\r|\n"));
            const QStringList lineas = Nota.isEmpty() ? QStringList() : Nota.split(salto);
            for (int i = 0; i < 4; ++i)
                frm.cxTxtEdtNota[i]->setText(i < lineas.size() ? lineas.at(i) : QString());
            if (ReadOnly)
                frm.PnlNota->setEnabled(false);
        },
        [&](TFrmNotaDlg& frm, int r) {
            if (r == mrOk) {
                QStringList out;
                for (QLineEdit* e : frm.cxTxtEdtNota)
                    out << e->text();
                Nota = out.join(QStringLiteral("\r\n"));
            }
            return quint8(r);
        },
        FormActivo());
}

// ---- Date ------------------------------------------------------------------------------

TFrmDlgFecha::TFrmDlgFecha(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgFecha"));
    DtTmPckFecha = new TEditFecha(this);
    DtTmPckFecha->setObjectName(QStringLiteral("DtTmPckFecha"));
    DtTmPckFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtTmPckFecha->setCalendarPopup(true);
    cuerpo()->addWidget(DtTmPckFecha);
    setMinimumWidth(260);
}

quint8 PrendeFrmDlgFecha(const QString& Titulo, TDateTime& DlgFecha)
{
    return PrendeModal<TFrmDlgFecha>(
        nullptr,
        [&](TFrmDlgFecha& frm) {
            PreparaFrmSistema(&frm);
            frm.PoneTitulo(Titulo, QStringLiteral("Fecha"));
            frm.DtTmPckFecha->setDate(ToQDate(FechaVacia(DlgFecha) ? Date() : DlgFecha));
        },
        [&](TFrmDlgFecha& frm, int r) {
            if (r == mrOk)
                DlgFecha = ToTDateTime(frm.DtTmPckFecha->date());
            return quint8(r);
        },
        FormActivo());
}

// ---- List ------------------------------------------------------------------------------

TFrmListBoxDlg::TFrmListBoxDlg(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmListBoxDlg"));
    cxListBox = new QListWidget(this);
    cxListBox->setObjectName(QStringLiteral("cxListBox"));
    cxListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cuerpo()->addWidget(cxListBox);
    resize(360, 300);
}

void TFrmListBoxDlg::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    cxListBox->setFocus();
    cxListBox->setCurrentRow(cxListBox->count() - 1);
}

quint8 PrendeFrmListBoxDlg(const QString& Titulo, const QStringList& Items, QString& Item)
{
    Item.clear();
    if (Items.isEmpty())
        return 0;
    const EnterModeScope enterOff(false);
    return PrendeModal<TFrmListBoxDlg>(
        nullptr,
        [&](TFrmListBoxDlg& frm) {
            PreparaFrmSistema(&frm);
            frm.PoneTitulo(Titulo, QStringLiteral("Lista"));
            frm.cxListBox->addItems(Items);
        },
        [&](TFrmListBoxDlg& frm, int r) {
            if (r == mrOk && frm.cxListBox->currentItem())
                Item = frm.cxListBox->currentItem()->text();
            return quint8(r);
        });
}

} // namespace trv
