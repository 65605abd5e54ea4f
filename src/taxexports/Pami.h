#pragma once
// Export of one sales voucher for the national health insurance for
// retirees: four fixed-width text files (header, VAT rates, sales record,
// lines) and the voucher's PDF, in a folder of their own,
// "ComprobantesPAMI/<prefix>" beside the program, the prefix being the
// company's tax id, the agency's voucher code, the point of sale and the
// number. Each export writes the four files afresh (a second export of the
// same voucher leaves one copy of every record), all four or none.
//
// The PDF is the voucher printed on its form (the form of "forms.ini",
// section Frm1, whose key is the voucher type's name) by the form page
// renderer, its variables filled from the voucher: the issuer, the voucher's
// name, number and date, the customer, the lines and the total. Without a
// form no PDF is made. The result says which of the five files were written.
//
// The export is reached from the voucher inspector's command for the voucher
// on screen (INI switch ExportarAPAMI) once that window exists; until then
// no window of the module starts it.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace trv {

inline const QString kCarpetaPami = QStringLiteral("ComprobantesPAMI");

// What the files take from the voucher.
struct TCompPami {
    qint64 IdComprobante = 0;
    TDateTime Fecha = 0;
    int TipoComprobante = 0;
    int TipoAFIP = 0; // the agency's code of the type
    QString NroPtoVta;
    QString NroComprobante;
    QString ComprobanteCompleto;
    int TipoDocEmpresa = 0;
    QString NroCUIT;
    QString NombreEmpresa;
    int CodCondIva = 0;
    QString Divisa;
    double CotizacionDivisa = 0;
    double Total = 0; // truncated to cents; positive for a credit note
    QString CAE;
    TDateTime VtoCAE = 0;
};

// One VAT row of the voucher (positive for a credit note).
struct TTasaPami {
    int IdTasaIVA = 0;
    double NetoGravado = 0; // truncated to cents
    double ImporteIVA = 0;
};

// One line of the voucher.
struct TLineaPami {
    double Cantidad = 0;
    double PrecioConIVA = 0; // Precio + ImporteIVA
    double Importe = 0;      // Cantidad x (Precio + ImporteIVA)
    QString Descripcion;
};

// The four contents, one record per item.
struct TContenidoPami {
    QStringList Cabecera;  // two records
    QStringList Alicuotas; // one per VAT row
    QStringList Ventas;    // one record
    QStringList Detalle;   // one per line
};
TContenidoPami ArmaCompPami(const TCompPami& c, const QList<TTasaPami>& tasas, const QList<TLineaPami>& lineas,
                            const QString& cuitEmpresaActiva);

// The names of the export.
struct TArchivosPami {
    QString Prefijo;
    QString Carpeta; // ".../ComprobantesPAMI/<prefijo>"
    QString Cabecera, Alicuotas, Ventas, Detalle, Pdf;
    QStringList Todos() const { return {Cabecera, Alicuotas, Ventas, Detalle, Pdf}; }
};
TArchivosPami NombresPami(const QString& carpetaPrograma, const QString& cuitEmpresaActiva, const TCompPami& c);

// Reads the voucher (its work table CompsTMP, its VAT rows and lines); false
// when there is no voucher of that id.
class TDtPami {
public:
    bool ExecQ(qint64 IdComp);
    // The script that builds CompsTMP for the voucher.
    static QString ScriptCompsTMP(qint64 IdComp);

    TCompPami Comp;
    QList<TTasaPami> Tasas;
    QList<TLineaPami> Lineas;
};

// Draws the voucher's PDF; a form that is missing or cannot be printed
// raises AppError with the reason. Tests replace it to make it fail.
using TImprimirPdfPami = std::function<void(const TDtPami& datos, const QString& archivoPdf)>;
void ImprimirPdfPami(const TDtPami& datos, const QString& archivoPdf);

// The export of the voucher: the folder, the four files afresh, the PDF, and
// the message that says what was written and what was not. A company CUIT
// that fails its check digit is asked about first (SeguirConCuitEmpresa);
// without an answer nothing is written.
TResultadoPantalla ExportarComp2Pami(qint64 IdComp, const TImprimirPdfPami& imprimir = ImprimirPdfPami,
                                     const TPreguntasPantalla& preguntas = TPreguntasPantalla());

} // namespace trv
