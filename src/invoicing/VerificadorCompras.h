#pragma once
// The check of a purchase voucher before it is generated ("Verifique los
// Totales del Comprobante"): the user copies the supplier's document into
// the work voucher, splits the net by VAT rate, adds perceptions and
// non-taxed concepts, has the totals recomputed, attaches scanned images
// and may have the authorisation code confirmed by the tax agency.
//
// VAT-rate and other-tax rows are written to the work tables at once (they
// stay when the check is cancelled); the header and the import data are
// kept here and reach the work voucher only when the check is accepted.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"
#include "core/text/ImporteExacto.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace trv {

// What the check asks the user besides messages and yes-or-no questions.
struct TPreguntasVerificador {
    TPreguntasImpresion Pantalla;
    // An amount under its title, proposed; negatives are refused by the
    // dialog. Nothing when cancelled.
    std::function<std::optional<double>(const QString& titulo, double valor, quint8 decimales)> PedirImporte;
    // A VAT rate under its title, proposed; nothing when cancelled.
    std::function<std::optional<quint8>(const QString& titulo, quint8 tasa)> ElegirTasaIVA;
    // The perception and the non-taxed concept dialogs: false when cancelled.
    std::function<bool(TROtrosTributos& OT)> Percepcion;
    std::function<bool(TROtrosTributos& OT)> ConceptoNoGravado;
};

// The import data of the work voucher the check shows and edits.
struct TImportacionVerificador {
    double FOB = 0, Flete = 0, Seguro = 0, DerechosDeImportacion = 0, TasaEstadistica = 0;
};

// One VAT-rate row and one other-tax row as the grids show them.
struct TFilaTasaVerificador {
    qint64 Id = 0;
    quint8 IdTasaIVA = 0;
    QString Descripcion;
    double PorcIVA = 0, BaseImp = 0, ImpNoGrabado = 0, ImporteIVA = 0;
};
struct TFilaTributoVerificador {
    qint64 Id = 0;
    quint8 IdTributo = 0;
    quint16 IdProvincia = 0;
    QString Concepto;
    double Porc = 0, BaseImp = 0, Importe = 0;
};

inline const QString kTituloVerificadorCompras = QStringLiteral("Verifique los Totales del Comprobante");
inline const QString kYaGravado = QStringLiteral("La alicuotas existentes, ya gravan al comprobante en su totalidad.");
inline const QString kGravadoSuperior =
    QStringLiteral("El importe gravado indicado, no puede ser superior al Subtotal de comprobante.");
inline const QString kAlicuotaAsignada = QStringLiteral("Alicuota ya asignada");
inline const QString kPercepcionAsignada = QStringLiteral("Percepcióm ya asignada.");
inline const QString kSinCAEVerificador = QStringLiteral("Debe especificar un numero de CAE.");
inline const QString kRealizaOperacion = QStringLiteral("Realiza la operación?.");
// The largest scanned image a voucher keeps, as the inspector's documents.
inline constexpr qint64 kMaxImagenEscaneada = 64LL * 1024 * 1024;

// The cost centre's text for a sub-concept: "concept - sub-concept", or
// "Sin centro de costos asignado"; and the concept of a sub-concept.
QString TextoCentroDeCostoVerificador(qint64 IdSubCCCpto);
qint32 ConceptoCentroDeCostoVerificador(qint64 IdSubCCCpto);

class TVerificadorCompras {
public:
    // Over the editor and its work voucher, both the caller's.
    TVerificadorCompras(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasVerificador& p);

    // The header being checked (the work voucher's until accepted).
    TRCompTmp Cab;
    // "Calcular Automáticamente".
    bool CalcularAutomaticamente = true;
    // The "Importación" page: the importer's dispatch to the local market.
    bool ModoImportacion = false;
    TImportacionVerificador Importacion;

    // Opening: the authorisation code proposed from the supplier's newest
    // voucher of the same point of sale and type, the import data, the
    // totals.
    void Abrir();

    // The header totals from the rows (nothing while not calculating
    // automatically), each part truncated to cents.
    void CalcularTtl();
    // Sums of the active VAT-rate rows, of the rates given (all when none).
    void GetTotalesFromCompTasasIVATMP(const TSetOfByte& SoBTasaIVA, ImporteExacto& TotalBaseImp,
                                       ImporteExacto& TotalImpNoGravado, ImporteExacto& TotalImporteIVA) const;
    // Sum of the active non-taxed concepts (perceptions) of a tax kind; all
    // kinds for 0.
    ImporteExacto GetTotalCptoNoGravadoTMP(quint8 IdTributo) const;
    ImporteExacto GetTotalPercepcionesTMP(quint8 IdTributo) const;

    // "&Nuevo" of each page; true when a row was added.
    bool NuevaTasaIVA();
    bool NuevaPercepcion();
    bool NuevoConceptoNoGravado();
    // One VAT-rate row (with Confirma the VAT amount is asked; cancelled,
    // nothing is inserted) and one other-tax row.
    bool InsAlicuotaIVA(quint8 IdTasaIVA, ImporteExacto BaseImp, ImporteExacto ImpNoGrabado, bool Confirma);
    void InsertROtrosTributos(const TROtrosTributos& OT);
    // "&Eliminar" of each page after its question; true when deleted.
    bool EliminarTasaIVA(const TFilaTasaVerificador& r);
    bool EliminarPercepcion(const TFilaTributoVerificador& r);
    bool EliminarConceptoNoGravado(const TFilaTributoVerificador& r);

    std::vector<TFilaTasaVerificador> TasasIVA() const;
    std::vector<TFilaTributoVerificador> Percepciones() const;
    std::vector<TFilaTributoVerificador> ConceptosNoGravados() const;

    // One scanned image (JPEG bytes) kept for the voucher; an image over
    // kMaxImagenEscaneada is refused with a message.
    bool AgregarImagen(const QByteArray& jpeg);
    // "ConstatarCAE": the agency's check of the code, then sheet 781 as a
    // PDF (its name in Pdf). False when there is no code or the agency
    // did not confirm it.
    bool ConstatarCAE(QString& Pdf);
    // "&Aceptar [F2]": the date in the active period and the question; on
    // yes the header and the import data go to the work voucher.
    bool Aceptar();
    // The work voucher's other-tax rows read again, whatever the end.
    void Terminar();

private:
    TEditorFacturador& m_ed;
    TComprobanteTmp& m_f;
    const TPreguntasVerificador& m_p;
    bool m_hayImportacion = false;
    qint64 IdTmp() const { return m_ed.IdCompTmp(); }
    bool OtroTributoNuevo(bool EsCptoNoGravado);
};

} // namespace trv
