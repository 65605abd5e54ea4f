#pragma once
// Standard input dialogs: each asks the user for one value. Every entry
// procedure creates its form, fills it from the caller's variable, shows it
// modally, writes the answer back only when the user accepted, frees the form
// and returns the modal result: 1 accepted ("&Aceptar [F2]" or F2), 2
// cancelled ("&Cancelar" or Esc).
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QString>
#include <QStringList>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace trv {

// Whole-number spin edit over the full 64-bit range.
class TSpinEdit64 : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit64(QWidget* parent = nullptr);
    qint64 value() const;
    void setValue(qint64 v);
    void setRange(qint64 minimo, qint64 maximo);
    qint64 Minimo() const { return m_min; }
    qint64 Maximo() const { return m_max; }
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    bool Lee(const QString& texto, qint64& v) const;
    qint64 m_value = 0;
    qint64 m_min;
    qint64 m_max;
};

// Amount edit: a double spin box that refuses the minus sign when its range
// has no negatives.
class TCalcEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& input, int& pos) const override;
};

class TFrmIntDlg : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmIntDlg(QWidget* parent = nullptr);
    // What the number is, above the edit; hidden while empty.
    QLabel* LblEtiqueta = nullptr;
    TSpinEdit64* JvSpnEditCant = nullptr;
    QTimer* TimerFront = nullptr;

protected:
    // A number outside the edit's range is refused with the range it takes.
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;
};

class TFrmFloatDlg : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFloatDlg(QWidget* parent = nullptr);
    TCalcEdit* JvCalcEdit = nullptr;
};

class TFrmLinea : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmLinea(bool inputacionObligatoria, QWidget* parent = nullptr);
    QLineEdit* EditLinea = nullptr;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    bool m_obligatoria;
};

class TFrmMemoDlg : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmMemoDlg(QWidget* parent = nullptr);
    QPlainTextEdit* MNota = nullptr;
};

class TFrmNotaDlg : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmNotaDlg(QWidget* parent = nullptr);
    QWidget* PnlNota = nullptr;
    QLineEdit* cxTxtEdtNota[4] = {};

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

class TFrmDlgFecha : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgFecha(QWidget* parent = nullptr);
    QDateEdit* DtTmPckFecha = nullptr;
};

class TFrmListBoxDlg : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmListBoxDlg(QWidget* parent = nullptr);
    QListWidget* cxListBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

quint8 PrendeFrmIntDlg(const QString& Titulo, int& ValorInt);
// The same with a label saying what is asked and the range a valid answer
// lies in (both ends included).
quint8 PrendeFrmIntDlg(const QString& Titulo, const QString& Etiqueta, int Minimo, int Maximo, int& ValorInt);
quint8 PrendeFrmInt64Dlg(const QString& Titulo, qint64& ValorInt64);
// CDecimales is accepted and not used: the amount always shows two decimals.
quint8 PrendeFrmFloatDlg(const QString& Titulo, bool PermiteNegativo, quint8 CDecimales, double& Valor);
quint8 PrendeFrmLinea(const QString& Titulo, QString& Linea, bool InputacionObligatoria);
// LargoInptLinea 0: no limit.
quint8 PrendeFrmLineaLargoFijo(const QString& Titulo, QString& Linea, quint8 LargoInptLinea,
                               bool InputacionObligatoria);
quint8 PrendeFrmMemoDlg(const QString& Titulo, bool ReadOnly, QString& Nota);
// A note of up to four lines of 120 characters; written back as the four
// lines separated by CR LF.
quint8 PrendeFrmNotaDlg(const QString& Titulo, bool ReadOnly, QString& Nota);
// An empty date starts on the workstation's current date.
quint8 PrendeFrmDlgFecha(const QString& Titulo, TDateTime& DlgFecha);
// Item is emptied first; 0 without showing anything when Items is empty.
quint8 PrendeFrmListBoxDlg(const QString& Titulo, const QStringList& Items, QString& Item);

} // namespace trv
