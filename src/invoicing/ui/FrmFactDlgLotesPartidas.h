#pragma once
// "Lotes y partidas": the lot and the batch of a detail line, each with its
// expiry month. At least one of the two texts must be given.
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"

#include <QString>

class QDateEdit;
class QLineEdit;

namespace trv {

inline const QString kDebeEstablecerDato = QStringLiteral("Debe establecer algun dato.");
// The widest lot and batch the work rows keep.
inline constexpr int kLargoLotePartida = 60;

class TFrmFactDlgLotesPartidas : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFactDlgLotesPartidas(QWidget* parent = nullptr);

    QLineEdit* EdtLote = nullptr;
    QDateEdit* DtpLoteVto = nullptr;
    QLineEdit* EdtPartida = nullptr;
    QDateEdit* DtpPartidaVto = nullptr;

protected:
    bool Aceptable() override;
};

// The dialog under Titulo ("Lotes y partidas" when empty), filled from the
// arguments that are not empty; on acceptance the four take what it holds,
// the texts in capitals. True when accepted.
bool PrendeFrmFactDlgLotesPartidas(const QString& Titulo, QString& Lote, TDateTime& LoteVto, QString& Partida,
                                   TDateTime& PartidaVto);

} // namespace trv
