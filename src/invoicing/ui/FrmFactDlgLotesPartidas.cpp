/*
 * Asks for a lot and a batch with their expiry months, and hands the four values back through the
 * caller's references. The opening step copies the given values over the defaults set in the
 * constructor, Aceptable demands a text, and the closing step writes the results only on
 * acceptance.
 */
#include "invoicing/ui/FrmFactDlgLotesPartidas.h"

#include "core/messages/Mensajes.h"
#include "core/ui/PrendeModal.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

QLineEdit* TextoMayusculas(const char* nombre, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(kLargoLotePartida);
    // textEdited comes from the user's typing and not from setText, so the handler does not call
    // itself. setText moves the cursor to the end; restoring it lets the user type in the middle
    // of the text.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
    return e;
}

// Only month and year are shown, but the date keeps a day. The default is today plus one month,
// with the day cut to fit: 31 January gives the last day of February.
QDateEdit* MesAnio(const char* nombre, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("MM/yy"));
    d->setDate(QDate::currentDate().addMonths(1));
    return d;
}

} // namespace

TFrmFactDlgLotesPartidas::TFrmFactDlgLotesPartidas(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFactDlgLotesPartidas"));
    setWindowTitle(QStringLiteral("Lotes y partidas"));
    auto* lote = new QGroupBox(QStringLiteral("Lote"), this);
    auto* fl = new QFormLayout(lote);
    EdtLote = TextoMayusculas("EdtLote", lote);
    DtpLoteVto = MesAnio("DtpLoteVto", lote);
    fl->addRow(QStringLiteral("Lote :"), EdtLote);
    fl->addRow(QStringLiteral("Vence :"), DtpLoteVto);
    auto* partida = new QGroupBox(QStringLiteral("Alta de Partida"), this);
    auto* fp = new QFormLayout(partida);
    EdtPartida = TextoMayusculas("EdtPartida", partida);
    DtpPartidaVto = MesAnio("DtpPartidaVto", partida);
    fp->addRow(QStringLiteral("Partida :"), EdtPartida);
    fp->addRow(QStringLiteral("Vence :"), DtpPartidaVto);
    cuerpo()->addWidget(lote);
    cuerpo()->addWidget(partida);
    cxBtnAceptar->setDefault(true);
}

bool TFrmFactDlgLotesPartidas::Aceptable()
{
    // One text is enough, and one made only of spaces counts as empty. The dates are not looked
    // at, since they always hold a value.
    if (!EdtLote->text().trimmed().isEmpty() || !EdtPartida->text().trimmed().isEmpty())
        return true;
    MsjError(kDebeEstablecerDato);
    return false;
}

bool PrendeFrmFactDlgLotesPartidas(const QString& Titulo, QString& Lote, TDateTime& LoteVto, QString& Partida,
                                   TDateTime& PartidaVto)
{
    return PrendeModal<TFrmFactDlgLotesPartidas>(
        nullptr,
        [&](TFrmFactDlgLotesPartidas& f) {
            f.PoneTitulo(Titulo, QStringLiteral("Lotes y partidas"));
            if (!Lote.isEmpty())
                f.EdtLote->setText(Lote.left(kLargoLotePartida).toUpper());
            // An empty date leaves the default of next month in place.
            if (!FechaVacia(LoteVto))
                f.DtpLoteVto->setDate(ToQDate(LoteVto));
            if (!Partida.isEmpty())
                f.EdtPartida->setText(Partida.left(kLargoLotePartida).toUpper());
            if (!FechaVacia(PartidaVto))
                f.DtpPartidaVto->setDate(ToQDate(PartidaVto));
        },
        [&](TFrmFactDlgLotesPartidas& f, int r) {
            if (r != 1)
                return false;
            // The cut comes after the capitals because they can lengthen a text: "ß" becomes "SS".
            Lote = f.EdtLote->text().trimmed().toUpper().left(kLargoLotePartida);
            Partida = f.EdtPartida->text().trimmed().toUpper().left(kLargoLotePartida);
            // Both dates are written even when their text is blank, so the text tells whether a
            // lot or batch was given, not the date.
            LoteVto = ToTDateTime(f.DtpLoteVto->date());
            PartidaVto = ToTDateTime(f.DtpPartidaVto->date());
            return true;
        });
}

} // namespace trv
