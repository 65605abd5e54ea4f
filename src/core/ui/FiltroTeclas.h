#pragma once
// A key filter for a line edit: only the characters a rule accepts are
// typed, Backspace and Enter always pass, keys that type nothing (arrows,
// Delete, function keys) are left alone. Pasting is refused as well, so
// nothing outside the rule enters the edit by another way.
#include <QObject>

#include <functional>

class QLineEdit;

namespace trv {

class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QLineEdit* edit, std::function<bool(QChar)> acepta);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QChar)> m_acepta;
};

// Letters a to z in either case, without accents.
bool EsLetraSinAcento(QChar c);
bool EsDigito(QChar c);

// What is typed into the edit shows in capitals, the cursor where it was.
// The text still counts as typed by the user (its modified flag stays on),
// so a search edit knows it holds something not searched yet.
void EnMayusculas(QLineEdit* edit);

} // namespace trv
