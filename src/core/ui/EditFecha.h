#pragma once
// The date field of the windows, a date edit that shows dd/mm/yyyy and takes
// a date typed whole: the digits and separators typed replace what it shows,
// and the text is read when the user leaves the field (Tab, Enter, a click
// elsewhere, any other key, the dialog's acceptance). A typed date that is
// impossible (31/02), has a year outside the module's years or the field's
// range is told with its reason and stays as typed, with the focus on it and
// selected, so that typing replaces it; date() keeps the last date taken.
// Nothing typed is ever moved to a nearby date. The rest is the date edit's:
// the arrows step a section, the calendar chooses, setDate() sets.
#include <QDateEdit>

namespace trv {

class TEditFecha : public QDateEdit {
    Q_OBJECT
public:
    explicit TEditFecha(QWidget* parent = nullptr);
    TEditFecha(const QDate& fecha, QWidget* parent);

    // Takes what was typed and not yet read: true when there was nothing or
    // it is a date (now the field's date); false, after telling why, when it
    // is not.
    bool TomarEscrito();
    // True while a typed text waits to be read.
    bool Escribiendo() const;
    // True when the text shown is selected whole: typing replaces it.
    bool TodoElegido() const;

    // A text being typed is the user's until it is read: the date edit's
    // checks never rewrite it.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // The arrows step the date taken: a typed text is read first.
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Escribir(const QString& texto);
    void ElegirEscrito();
    QString m_escrito;
    bool m_avisando = false;
    bool m_tomando = false;
};

// Takes the typed text of every date field of a window (TomarEscrito): false
// at the first one refused, which keeps the focus.
bool TomarFechasEscritas(QWidget* ventana);

} // namespace trv
