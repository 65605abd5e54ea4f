#pragma once
// What the perception, non-taxed concept and VAT-rate dialogs read and
// work out: the tax kinds, the provinces and the active VAT rates, the
// concept text a choice of kind and province gives, the amount of a rate.
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QString>

namespace trv {

inline const QString kCaptionDlgPercepciones = QStringLiteral("Seleccione la Percepción");
inline const QString kCaptionDlgConceptosNoGravados = QStringLiteral("Seleccione el Concepto No Gravado");
inline const QString kCaptionDlgTasaIVA = QStringLiteral("Seleccione un tasa de IVA");

// The kind whose perceptions are charged by province (gross income).
inline constexpr quint8 kTributoPorProvincia = 2;
inline constexpr double kPorcMaximoTributo = 100;

// One row of vxtables.TiposTributos.
struct TTipoTributoDlg {
    quint8 IdTipoTributo = 0;
    quint8 IdTipoTributoAFIP = 0;
    quint16 IdGrupoAFIP = 0;
    bool EsGravado = false;
    QString Descripcion;
    QString DescAbrev;
};
struct TProvinciaDlg {
    quint8 IdProvincia = 0;
    QString Provincia;
};
struct TTasaIVADlg {
    quint8 IdTasaIVA = 0;
    QString Descripcion;
    double PorcIVA = 0;
};

// The active kinds that are taxed (perceptions) or not (non-taxed
// concepts), by id.
QList<TTipoTributoDlg> TiposTributosDlg(bool Gravados);
// The provinces, by id.
QList<TProvinciaDlg> ProvinciasDlg();
// Every active VAT rate of TasasIva, by id.
QList<TTasaIVADlg> TasasIVAActivas();

// The concept a perception takes from its kind and province: "Perc. " and
// the kind for a kind not charged by province; the kind, a blank and the
// province (when one is chosen) for one that is.
QString ConceptoPercepcion(const TTipoTributoDlg& Tipo, const QString& Provincia);
// Base times rate over 100, as an exact amount.
double ImporteDeTributo(double BaseImp, double Porc);

} // namespace trv
