#include "taxexports/Sicore.h"

#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/seam/AppError.h"
#include "core/settings/CarpetasGuardar.h"
#include "core/text/Textos.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/LineaBytes.h"
#include "core/text/Cp1252.h"
#include "vouchers/Comprobantes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace trv {

namespace {

// Ids per IN list of the bulk reads: long enough to need few statements,
// short enough to stay far below the server's packet size.
constexpr int kIdsPorConsulta = 5000;

// Runs the statement once per slice of the ids, with "%1" standing for the
// comma-separated slice, and hands every row to leer.
template <typename Leer>
void PorTramosDeIds(const QList<qint32>& ids, const QString& sql, Leer leer)
{
    for (qsizetype desde = 0; desde < ids.size(); desde += kIdsPorConsulta) {
        QString lista;
        const qsizetype hasta = std::min<qsizetype>(ids.size(), desde + kIdsPorConsulta);
        lista.reserve(int((hasta - desde) * 8));
        for (qsizetype i = desde; i < hasta; ++i) {
            if (i > desde)
                lista += QLatin1Char(',');
            lista += QString::number(ids[i]);
        }
        QSqlQuery q = Conexion().query(sql.arg(lista), QSql::LowPrecisionDouble);
        while (q.next())
            leer(q);
    }
}

// The distinct ids of a list that are not 0, in their first order.
QList<qint32> IdsDistintos(const QList<qint32>& ids)
{
    QList<qint32> out;
    QSet<qint32> vistos;
    for (qint32 id : ids)
        if (id != 0 && !vistos.contains(id)) {
            vistos.insert(id);
            out << id;
        }
    return out;
}

// What the export needs of each voucher type: the agency's code and the
// abbreviated name.
struct TipoSicore {
    qint16 CodigoAFIP = 0;
    QString NombreAbreviado;
    bool TieneNombre = false;
};

// The voucher types, read once before the rows come (nothing else can run
// on the connection while they do).
QHash<int, TipoSicore> LeerTiposSicore()
{
    QHash<int, TipoSicore> out;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Tipo, TipoAFIP, NombreAbreviado\nFROM TiposComprobantes"));
    const bool conCodigos = ExisteDataModule() && DtModComprobantes;
    while (q.next()) {
        const Fila f(q.record());
        TipoSicore t;
        t.CodigoAFIP = conCodigos ? qint16(f.i64("TipoAFIP")) : qint16(0);
        t.TieneNombre = !f.v("NombreAbreviado").isNull();
        t.NombreAbreviado = f.s("NombreAbreviado");
        out.insert(int(f.i64("Tipo")), t);
    }
    return out;
}

// The point of sale and number as the voucher's legal number shows them.
QString NroLegalSicore(const QString& ptoVta, const QString& numero)
{
    const auto recorta = [](const QString& t) {
        qsizetype i = 0, j = t.size();
        while (i < j && t.at(i) == QLatin1Char(' '))
            ++i;
        while (j > i && t.at(j - 1) == QLatin1Char(' '))
            --j;
        return t.mid(i, j - i);
    };
    const QString p = recorta(ptoVta);
    const QString n = recorta(numero);
    return (p.size() >= 4 ? p : p.rightJustified(4, QLatin1Char('0'))) + QLatin1Char('-') +
           (n.size() > 8 ? n : n.rightJustified(8, QLatin1Char('0')));
}

// The eleven columns of the voucher in the export's query, found by name
// once by their prefix ("CN_Id", "CN_Tipo", ...).
struct ColumnasCompSicore {
    ColumnaAdelante Id, Tipo, NroPtoVta, NroComprobante, Fecha, IdEmpresa, TipoDocumento, NroCUIT, Total, Divisa,
        CotizacionDivisa;

    ColumnasCompSicore(const CursorAdelante& q, const char* prefijo)
    {
        const auto col = [&](const char* nombre) { return q.columna((QByteArray(prefijo) + nombre).constData()); };
        Id = col("Id");
        Tipo = col("Tipo");
        NroPtoVta = col("NroPtoVta");
        NroComprobante = col("NroComprobante");
        Fecha = col("Fecha");
        IdEmpresa = col("IdEmpresa");
        TipoDocumento = col("TipoDocumento");
        NroCUIT = col("NroCUIT");
        Total = col("Total");
        Divisa = col("Divisa");
        CotizacionDivisa = col("CotizacionDivisa");
    }
};

// The voucher's fields from its columns of the export's query, read as
// LeerComprobantesSicore reads them.
TCompSicore CompDeFila(const CursorAdelante& q, const ColumnasCompSicore& k)
{
    TCompSicore C;
    C.IdComprobante = qint32(q.entero(k.Id));
    C.TipoComprobante = quint8(q.entero(k.Tipo));
    C.NroPtoVta = q.texto(k.NroPtoVta);
    C.NroComprobante = q.texto(k.NroComprobante);
    C.Fecha = q.fecha(k.Fecha);
    C.IdEmpresa = qint32(q.entero(k.IdEmpresa));
    C.TipoDoc = quint8(q.entero(k.TipoDocumento));
    C.NroCUIT = q.texto(k.NroCUIT);
    C.Total = q.real(k.Total);
    const QString divisa = q.texto(k.Divisa);
    C.Divisa = divisa.isEmpty() ? char(0) : char(divisa.at(0).toLatin1());
    C.CotizacionDivisa = q.real(k.CotizacionDivisa);
    return C;
}

// The same voucher's fields as its line reads them, the texts left as the
// server's bytes: no text made per field. False when a text does not fit
// this road (a number or CUIT of more than 20 bytes that are not all ASCII,
// which the record cuts by characters; a currency code that is not ASCII):
// CompDeFila reads that row.
struct CompSicoreBytes {
    quint8 TipoComprobante = 0;
    QByteArrayView NroPtoVta, NroComprobante, NroCUIT;
    TDateTime Fecha = 0;
    qint32 IdEmpresa = 0;
    quint8 TipoDoc = 0;
    double Total = 0;
    char Divisa = 0;
    double CotizacionDivisa = 0;
};

// A text of the record's 20 characters (TCompSicore's NroComprobante and
// NroCUIT) from its bytes.
bool Texto20(QByteArrayView bytes, QByteArrayView& out)
{
    if (bytes.size() > 20) {
        if (!EsAscii(bytes))
            return false;
        bytes = bytes.first(20);
    }
    out = bytes;
    return true;
}

bool CompBytesDeFila(const CursorAdelante& q, const ColumnasCompSicore& k, CompSicoreBytes& C)
{
    const QByteArrayView divisa = q.bytes(k.Divisa);
    if ((!divisa.isEmpty() && static_cast<unsigned char>(divisa[0]) >= 0x80) ||
        !Texto20(q.bytes(k.NroComprobante), C.NroComprobante) || !Texto20(q.bytes(k.NroCUIT), C.NroCUIT))
        return false;
    C.TipoComprobante = quint8(q.entero(k.Tipo));
    C.NroPtoVta = q.bytes(k.NroPtoVta);
    C.Fecha = q.fecha(k.Fecha);
    C.IdEmpresa = qint32(q.entero(k.IdEmpresa));
    C.TipoDoc = quint8(q.entero(k.TipoDocumento));
    C.Total = q.real(k.Total);
    C.Divisa = divisa.isEmpty() ? char(0) : divisa[0];
    C.CotizacionDivisa = q.real(k.CotizacionDivisa);
    return true;
}

// The certificate's columns in the export's query: what its line reads.
struct ColumnasCertSicore {
    ColumnaAdelante Id, NroPtoVta, NroComprobante, TipoDocumento, NroCUIT;

    ColumnasCertSicore() = default; // none: perceptions have no certificate
    explicit ColumnasCertSicore(const CursorAdelante& q)
        : Id(q.columna("R_Id")), NroPtoVta(q.columna("R_NroPtoVta")), NroComprobante(q.columna("R_NroComprobante")),
          TipoDocumento(q.columna("R_TipoDocumento")), NroCUIT(q.columna("R_NroCUIT"))
    {}
};

// The certificate's fields its line reads, as texts (the rest left empty)
// or as the server's bytes (false as CompBytesDeFila).
TCompSicore CertDeFila(const CursorAdelante& q, const ColumnasCertSicore& k)
{
    TCompSicore R;
    R.IdComprobante = qint32(q.entero(k.Id));
    R.NroPtoVta = q.texto(k.NroPtoVta);
    R.NroComprobante = q.texto(k.NroComprobante);
    R.TipoDoc = quint8(q.entero(k.TipoDocumento));
    R.NroCUIT = q.texto(k.NroCUIT);
    return R;
}

bool CertBytesDeFila(const CursorAdelante& q, const ColumnasCertSicore& k, CompSicoreBytes& R)
{
    if (!Texto20(q.bytes(k.NroComprobante), R.NroComprobante) || !Texto20(q.bytes(k.NroCUIT), R.NroCUIT))
        return false;
    R.NroPtoVta = q.bytes(k.NroPtoVta);
    R.TipoDoc = quint8(q.entero(k.TipoDocumento));
    return true;
}

QStringView Vista(const QString& t) { return t; }
template <int N>
QStringView Vista(const FixedText<N>& t)
{
    return t.view();
}
QByteArrayView Vista(QByteArrayView t) { return t; }

} // namespace

TCodigosSicore GetCodigosSicore(TRegimenSicore regimen, TOperacionSicore operacion)
{
    if (regimen == TRegimenSicore::Ganancias)
        return {QStringLiteral("0217"), QStringLiteral("078"), QStringLiteral("01")};
    if (operacion == TOperacionSicore::Percepciones) {
        const QString impuesto = QStringLiteral("0767"), regimenCod = QStringLiteral("602");
        return {impuesto, regimenCod, CondicionSicore(impuesto, regimenCod)};
    }
    return {QStringLiteral("0767"), QStringLiteral("000"), QStringLiteral("01")};
}

QHash<QString, QStringList> LeerCondicionesSicore(const QByteArray& texto)
{
    QHash<QString, QStringList> out;
    const auto digitos = [](const QString& t, int ancho) { return t.size() == ancho && SoloNumerosEnteros(t) == t; };
    for (const QByteArray& crudo : texto.split('\n')) {
        const QString linea = QString::fromUtf8(crudo).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        const QStringList campos = linea.split(QLatin1Char(';'));
        if (campos.size() != 3 || !digitos(campos[0].trimmed(), 4) || !digitos(campos[1].trimmed(), 3))
            continue;
        QStringList condiciones;
        for (const QString& c : campos[2].split(QLatin1Char(',')))
            if (digitos(c.trimmed(), 2))
                condiciones << c.trimmed();
        if (!condiciones.isEmpty())
            out.insert(campos[0].trimmed() + QLatin1Char(';') + campos[1].trimmed(), condiciones);
    }
    return out;
}

QStringList CondicionesSicore(const QString& codigoImpuesto, const QString& codigoRegimen)
{
    static const QHash<QString, QStringList> tabla = [] {
        QFile f(QStringLiteral(":/taxexports/sicore-condiciones.csv"));
        return f.open(QIODevice::ReadOnly) ? LeerCondicionesSicore(f.readAll()) : QHash<QString, QStringList>();
    }();
    return tabla.value(codigoImpuesto + QLatin1Char(';') + codigoRegimen);
}

QString CondicionSicore(const QString& codigoImpuesto, const QString& codigoRegimen)
{
    const QStringList condiciones = CondicionesSicore(codigoImpuesto, codigoRegimen);
    return condiciones.isEmpty() ? QString() : condiciones.first();
}

QString MotivoCodigosSicore(const TCodigosSicore& codigos, bool percepcion)
{
    if (codigos.CodigoRegimen == QLatin1String("000"))
        return QStringLiteral("no tiene código de régimen de SICORE (000 no es un régimen).");
    if (percepcion && codigos.CodigoCondicion.isEmpty())
        return QStringLiteral("el régimen %1 del impuesto %2 no tiene condición en la tabla de SICORE.")
            .arg(codigos.CodigoRegimen, codigos.CodigoImpuesto);
    return QString();
}

namespace {

// The types of the sales and purchase sides, as the database's
// EsComprobanteDeVenta and EsComprobanteDeCompra list them: written in the
// condition, the server tests each row against a list instead of calling a
// routine per row.
const QString kTiposVentaSicore = QStringLiteral(
    "2,12,13,14,15,16,17,18,19,20,44,45,46,62,63,64,74,86,87,123,124,125,201,202,203,206,207,208,211,212,213,214,215");
const QString kTiposCompraSicore =
    QStringLiteral("3,26,27,28,31,32,33,34,35,36,38,47,49,50,51,53,65,66,67,68,69,75,81,83,88,89,117,119");
// The bank vouchers (deposits, withdrawals, transfers, rejected cheques,
// debits and credits): a perception on one is listed and left out of the
// file, a bank voucher has no agency voucher code.
const QString kTiposBancariosSicore = QStringLiteral("55,56,104,106,107,127");
bool EsBancarioSicore(int tipo)
{
    static const QSet<int> tipos = [] {
        QSet<int> t;
        for (const QString& x : kTiposBancariosSicore.split(QLatin1Char(',')))
            t.insert(x.toInt());
        return t;
    }();
    return tipos.contains(tipo);
}

// The rows with their voucher joined once by key (and for the grid the
// voucher's type). The voucher's and type's columns are renamed (CN_...,
// TN_...) so the row's own names stay unambiguous in the condition lines,
// which name them bare. The file's query reads the type's code from a list
// read before: it joins no type.
const QString kFromComprobanteSicore = QStringLiteral(
    "FROM ComprobantesFacturasOtrosTributos\n"
    "     LEFT JOIN (SELECT Id_Comprobante AS CN_Id, TipoComprobante AS CN_Tipo, NroPtoVta AS CN_NroPtoVta,"
    " NroComprobante AS CN_NroComprobante, Fecha AS CN_Fecha, Id_Empresa AS CN_IdEmpresa,"
    " TipoDocumento AS CN_TipoDocumento, NroCUIT AS CN_NroCUIT, Total AS CN_Total, Divisa AS CN_Divisa,"
    " CotizacionDivisa AS CN_CotizacionDivisa, Estado AS CN_Estado\n"
    "                FROM Comprobantes)AS CN ON (CN.CN_Id = ComprobantesFacturasOtrosTributos.Id_Comprobante)");
const QString kFromSicore =
    kFromComprobanteSicore +
    QStringLiteral("\n"
                   "     LEFT JOIN (SELECT Tipo AS TN_Tipo, NombreAbreviado AS TN_NombreAbreviado\n"
                   "                FROM TiposComprobantes)AS TN ON (TN.TN_Tipo = CN.CN_Tipo)");

} // namespace

// The voucher's abbreviated name and legal number ("FA 0002-00000015"),
// NULL when the voucher is missing: the point of sale on four characters
// (whole when longer: a five-digit point of sale is shown as the file holds
// it), "-", the number on eight (whole when longer). Read with the row from
// the joined voucher, nothing looked up per row.
const QString SQLOriSicore =
    QStringLiteral("SELECT ComprobantesFacturasOtrosTributos.*,\n"
                   "       IF(CN_Tipo IS NULL, NULL,\n"
                   "          CONCAT(IFNULL(TN_NombreAbreviado, ''), ' ',\n"
                   "                 IF(CHAR_LENGTH(IFNULL(TRIM(CN_NroPtoVta), '')) >= 4, TRIM(CN_NroPtoVta),"
                   " LPAD(IFNULL(TRIM(CN_NroPtoVta), ''), 4, '0')), '-',\n"
                   "                 IF(CHAR_LENGTH(IFNULL(TRIM(CN_NroComprobante), '')) > 8, TRIM(CN_NroComprobante),"
                   " LPAD(IFNULL(TRIM(CN_NroComprobante), ''), 8, '0'))))AS Comprobante,\n"
                   "       CN_Divisa AS Divisa,\n"
                   "       CN_CotizacionDivisa AS CotizacionDivisa,\n"
                   "       Importe AS ImporteDivisa\n") +
    kFromSicore;

QString SQLExportSicore(const QStringList& condiciones, TOperacionSicore operacion)
{
    const bool retencion = operacion == TOperacionSicore::Retenciones;
    QString sql = QStringLiteral(
        "SELECT O.Id_Comprobante, O.Id_CompCertificado, O.BaseImp, O.Importe, O.Fecha, O.CodigoRegimen,\n"
        "       O.CN_Id, O.CN_Tipo, O.CN_NroPtoVta, O.CN_NroComprobante, O.CN_Fecha, O.CN_IdEmpresa,"
        " O.CN_TipoDocumento, O.CN_NroCUIT, O.CN_Total, O.CN_Divisa, O.CN_CotizacionDivisa");
    if (retencion)
        // Of the certificate, what its line reads.
        sql += QStringLiteral(",\n"
                              "       R.Id_Comprobante AS R_Id, R.NroPtoVta AS R_NroPtoVta,"
                              " R.NroComprobante AS R_NroComprobante, R.TipoDocumento AS R_TipoDocumento,"
                              " R.NroCUIT AS R_NroCUIT,\n"
                              "       E.TipoDocumento AS E_TipoDocumento");
    // The rows and their voucher in one pass (the server merges the derived
    // table into the joins), the certificate and company by key.
    sql += QStringLiteral("\nFROM (SELECT ComprobantesFacturasOtrosTributos.Id_Comprobante,"
                          " ComprobantesFacturasOtrosTributos.Id_CompCertificado,"
                          " ComprobantesFacturasOtrosTributos.BaseImp, ComprobantesFacturasOtrosTributos.Importe,"
                          " ComprobantesFacturasOtrosTributos.Fecha, ComprobantesFacturasOtrosTributos.CodigoRegimen,"
                          " CN.*\n      ") +
           kFromComprobanteSicore + QLatin1Char('\n');
    sql += condiciones.join(QLatin1Char('\n'));
    sql += QStringLiteral(")AS O");
    if (retencion)
        sql += QStringLiteral("\n     LEFT JOIN ") + NombreTablaComprobante +
               QStringLiteral(" AS R ON (R.Id_Comprobante = O.Id_CompCertificado)\n"
                              "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = O.CN_IdEmpresa)"
                              "AND(IFNULL(R.TipoDocumento, 0) = 0)");
    return sql;
}

QStringList CondicionesSQLSicore(TRegimenSicore regimen, TOperacionSicore operacion, TMetodoSicore metodo,
                                 TDateTime desde, TDateTime hasta)
{
    const bool practicadas = metodo == TMetodoSicore::Practicadas;
    QStringList l;
    l << QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QString());
    l << QStringLiteral("      AND(Fecha BETWEEN ") + FechaMySqlSTR(desde) + QStringLiteral(" AND ") +
             FechaMySqlSTR(hasta) + QStringLiteral(")");
    // A row left live on a voucher that was annulled or deleted is not an
    // operation of the period (a row whose voucher is missing stays, and is
    // reported when the file is built).
    l << QStringLiteral("      AND NOT(IFNULL(CN_Estado, 0) IN (3,21,22))");
    if (regimen == TRegimenSicore::Ganancias) {
        l << (practicadas ? QStringLiteral("AND(TipoCompCertificado = 100)")
                          : QStringLiteral("AND(TipoCompCertificado = 92)"));
    } else if (operacion == TOperacionSicore::Retenciones) {
        l << QStringLiteral("AND(Id_TipoAnticipoTributo = 2)AND(Id_Tributo = 3)");
        // Both kinds of VAT certificate the company issues (115 and 116).
        l << (practicadas ? QStringLiteral("AND(TipoCompCertificado IN (115,116))")
                          : QStringLiteral("AND(TipoCompCertificado = 52)"));
    } else {
        l << QStringLiteral("AND(Id_TipoAnticipoTributo = 1)AND(Id_Tributo = 3)");
        l << QStringLiteral("AND(TipoCompCertificado IN (%1))")
                 .arg(practicadas ? kTiposVentaSicore
                                  : QString(kTiposCompraSicore + QLatin1Char(',') + kTiposBancariosSicore));
    }
    return l;
}

namespace {

template <typename Comp>
double EnPesos(const Comp& C, double importe)
{
    if (C.Divisa == 0 || C.Divisa == 'P' || C.Divisa == ' ' || C.CotizacionDivisa <= 0)
        return importe;
    return ProductoRedondeado(importe, C.CotizacionDivisa, 2);
}

} // namespace

double ImporteSicoreEnPesos(const TCompSicore& C, double importe) { return EnPesos(C, importe); }

void PasarAPesosSicore(DataCursor& q)
{
    const QString base = QStringLiteral("BaseImp"), importe = QStringLiteral("Importe");
    for (int i = 0; i < q.recordCount(); ++i) {
        const QSqlRecord fila = q.record(i);
        TCompSicore C;
        const QString divisa = fila.value(QStringLiteral("Divisa")).toString().trimmed();
        C.Divisa = divisa.isEmpty() ? char(0) : char(divisa.at(0).toUpper().toLatin1());
        C.CotizacionDivisa = fila.value(QStringLiteral("CotizacionDivisa")).toDouble();
        if (C.Divisa == 0 || C.Divisa == 'P' || C.CotizacionDivisa <= 0)
            continue;
        for (const QString& campo : {base, importe})
            if (!fila.isNull(campo))
                q.setValue(i, campo, ImporteSicoreEnPesos(C, fila.value(campo).toDouble()));
    }
}

QString CodigoRegimenSicore(const QString& codigoFila, const QString& codigoPantalla)
{
    const QString c = codigoFila.trimmed();
    if (c.isEmpty() || c.size() > 3 || SoloNumerosEnteros(c) != c)
        return codigoPantalla;
    return CompletarIzq(c, 3, QLatin1Char('0'));
}

namespace {

const FormatoImporte kImporte19 = FormatoFFloat(19), kImporte20 = FormatoFFloat(20), kImporte14 = FormatoFFloat(14),
                     kImporte6 = FormatoFFloat(6);

template <typename Comp>
void LineaPercepcion(LineaBytes& l, const Comp& C, qint16 codigoAFIP, bool esNotaDeCredito, double baseImp,
                     double importe, const TCodigosSicore& codigos)
{
    l.Nueva();
    l.Entero(codigoAFIP, 2, '0');
    l.Fecha(C.Fecha);
    l.DigitosDer(Vista(C.NroPtoVta), 5);
    l.DigitosDer(Vista(C.NroComprobante), 8);
    l.Importe(std::fabs(EnPesos(C, C.Total)), kImporte19);
    l.Cadena(codigos.CodigoImpuesto);
    l.Cadena(codigos.CodigoRegimen);
    l.Letra('2');
    l.Importe(std::fabs(EnPesos(C, esNotaDeCredito ? importe : baseImp)), kImporte14);
    l.Fecha(C.Fecha);
    // The condition the agency's table gives the regime, then "0": not a
    // perception on a suspended subject.
    l.Izq(codigos.CodigoCondicion, 2, '0');
    l.Letra('0');
    l.Importe(std::fabs(EnPesos(C, importe)), kImporte14);
    l.Importe(0, kImporte6);
    l.Repetir(' ', 10);
    l.Entero(C.TipoDoc, 2, '0');
    l.DigitosPadDer(Vista(C.NroCUIT), 20);
    l.Repetir('0', 28);
}

template <typename Comp, typename Cert>
void LineaRetencion(LineaBytes& l, const Comp& C, const Cert& R, double baseImp, double importe,
                    const TCodigosSicore& codigos)
{
    l.Nueva();
    l.Ascii("06");
    l.Fecha(C.Fecha);
    l.DigitosDer(Vista(C.NroComprobante), 12);
    l.Importe(EnPesos(C, C.Total), kImporte20);
    l.Cadena(codigos.CodigoImpuesto);
    l.Cadena(codigos.CodigoRegimen);
    l.Letra('1');
    l.Importe(EnPesos(C, baseImp), kImporte14);
    l.Fecha(C.Fecha);
    l.Ascii("010");
    l.Importe(EnPesos(C, importe), kImporte14);
    l.Importe(0, kImporte6);
    l.Repetir(' ', 10);
    l.Entero(R.TipoDoc, 2, '0');
    l.DigitosPadDer(Vista(R.NroCUIT), 20);
    l.DigitosDer(Vista(R.NroPtoVta), 22);
    l.DigitosDer(Vista(R.NroComprobante), 6);
}

} // namespace

void LineaPercepcionSicore(LineaBytes& l, const TCompSicore& C, qint16 codigoAFIP, bool esNotaDeCredito, double baseImp,
                           double importe, const TCodigosSicore& codigos)
{
    LineaPercepcion(l, C, codigoAFIP, esNotaDeCredito, baseImp, importe, codigos);
}

void LineaRetencionSicore(LineaBytes& l, const TCompSicore& C, const TCompSicore& R, double baseImp, double importe,
                          const TCodigosSicore& codigos)
{
    LineaRetencion(l, C, R, baseImp, importe, codigos);
}

QString LineaPercepcionSicore(const TCompSicore& C, qint16 codigoAFIP, bool esNotaDeCredito, double baseImp,
                              double importe, const TCodigosSicore& codigos)
{
    LineaBytes l;
    LineaPercepcionSicore(l, C, codigoAFIP, esNotaDeCredito, baseImp, importe, codigos);
    return l.Texto();
}

QString LineaRetencionSicore(const TCompSicore& C, const TCompSicore& R, double baseImp, double importe,
                             const TCodigosSicore& codigos)
{
    LineaBytes l;
    LineaRetencionSicore(l, C, R, baseImp, importe, codigos);
    return l.Texto();
}

QString NombreArchivoSicore(TOperacionSicore operacion, TRegimenSicore regimen, TMetodoSicore metodo,
                            const QString& nombreMes, const QString& anio)
{
    return (operacion == TOperacionSicore::Percepciones ? QStringLiteral("Percepciones")
                                                        : QStringLiteral("Retenciones")) +
           QStringLiteral(" de ") +
           (regimen == TRegimenSicore::IVA ? QStringLiteral("IVA") : QStringLiteral("Ganancias")) +
           (metodo == TMetodoSicore::Practicadas ? QStringLiteral(" Practicadas") : QStringLiteral(" Sufridas")) +
           QStringLiteral(" - ") + nombreMes + anio + QStringLiteral(".txt");
}

TCompSicore CompSicore(const TRComprobante& C)
{
    TCompSicore c;
    c.IdComprobante = C.IdComprobante;
    c.TipoComprobante = C.TipoComprobante;
    c.NroPtoVta = C.NroPtoVta;
    c.NroComprobante = C.NroComprobante;
    c.Fecha = C.Fecha;
    c.IdEmpresa = C.IdEmpresa;
    c.TipoDoc = C.TipoDoc;
    c.NroCUIT = C.NroCUIT;
    c.Total = C.Total;
    c.Divisa = C.Divisa;
    c.CotizacionDivisa = C.CotizacionDivisa;
    return c;
}

QHash<qint32, TCompSicore> LeerComprobantesSicore(const QList<qint32>& ids)
{
    QHash<qint32, TCompSicore> out;
    const QList<qint32> distintos = IdsDistintos(ids);
    if (distintos.isEmpty())
        return out;
    out.reserve(distintos.size());
    // Same conversions as GetRComprobante: NULL gives 0 or an empty text,
    // texts are cut to the record's widths, dates become day counts.
    const QString sql = QStringLiteral("SELECT Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha, "
                                       "Id_Empresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa\n"
                                       "FROM %1\n"
                                       "WHERE Id_Comprobante IN (%2)")
                            .arg(NombreTablaComprobante, QStringLiteral("%1"));
    PorTramosDeIds(distintos, sql, [&](const QSqlQuery& q) {
        const Fila f(q.record());
        TCompSicore C;
        C.IdComprobante = qint32(f.i64("Id_Comprobante"));
        C.TipoComprobante = quint8(f.i64("TipoComprobante"));
        C.NroPtoVta = f.s("NroPtoVta");
        C.NroComprobante = f.s("NroComprobante");
        C.Fecha = f.fecha("Fecha");
        C.IdEmpresa = qint32(f.i64("Id_Empresa"));
        C.TipoDoc = quint8(f.i64("TipoDocumento"));
        C.NroCUIT = f.s("NroCUIT");
        C.Total = f.d("Total");
        C.Divisa = f.letra("Divisa", 0);
        C.CotizacionDivisa = f.d("CotizacionDivisa");
        out.insert(C.IdComprobante, C);
    });
    return out;
}

QHash<qint32, quint8> LeerTiposDocEmpresas(const QList<qint32>& idsEmpresas)
{
    QHash<qint32, quint8> out;
    const QList<qint32> distintos = IdsDistintos(idsEmpresas);
    if (distintos.isEmpty())
        return out;
    PorTramosDeIds(distintos,
                   QStringLiteral("SELECT Id_Empresa, TipoDocumento\nFROM Empresas\nWHERE Id_Empresa IN (%1)"),
                   [&](const QSqlQuery& q) {
                       const Fila f(q.record());
                       out.insert(qint32(f.i64("Id_Empresa")), quint8(f.i64("TipoDocumento")));
                   });
    return out;
}

TArchivoSicore ArmarArchivoSicore(const QStringList& condiciones, TRegimenSicore regimen, TOperacionSicore operacion,
                                  const std::function<void(const QString&)>& escribir)
{
    return ArmarArchivoSicoreBytes(condiciones, regimen, operacion,
                                   [&escribir](QByteArrayView linea) { escribir(FromCp1252(linea.toByteArray())); });
}

TArchivoSicore ArmarArchivoSicoreBytes(const QStringList& condiciones, TRegimenSicore regimen,
                                       TOperacionSicore operacion, const EscritorLineasBytes& escribir)
{
    TArchivoSicore out;
    LineaBytes linea;
    const TCodigosSicore codigos = GetCodigosSicore(regimen, operacion);
    const bool percepcion = operacion == TOperacionSicore::Percepciones;
    const QHash<int, TipoSicore> tipos = LeerTiposSicore();

    CursorAdelante q(Conexion().MyConnection, SQLExportSicore(condiciones, operacion));
    const ColumnaAdelante iComp = q.columna("Id_Comprobante"), iCertif = q.columna("Id_CompCertificado"),
                          iBase = q.columna("BaseImp"), iImporte = q.columna("Importe"), iFecha = q.columna("Fecha"),
                          iRegimen = q.columna("CodigoRegimen");
    const ColumnasCompSicore kC(q, "CN_");
    // The certificate and the company's document type, on withholdings.
    const ColumnasCertSicore kR = percepcion ? ColumnasCertSicore() : ColumnasCertSicore(q);
    const ColumnaAdelante iTipoDocEmpresa = percepcion ? ColumnaAdelante() : q.columna("E_TipoDocumento");
    struct Regimen {
        QByteArray bytes;
        TCodigosSicore codigos;
        QString motivo;
    };
    std::optional<Regimen> regimenes;
    while (q.next()) {
        const qint32 idComp = qint32(q.entero(iComp));
        const qint32 idCertif = qint32(q.entero(iCertif));
        // An id of 0 stands for no voucher.
        const bool hayComp = idComp != 0 && !q.nulo(kC.Id);
        const bool hayCertif = percepcion || (idCertif != 0 && !q.nulo(kR.Id));
        if (!hayComp || !hayCertif) {
            // The row as the grid shows it: the voucher's name and number
            // when the voucher is there.
            QString nombre;
            if (hayComp && !q.nulo(kC.Tipo)) {
                const TipoSicore t = tipos.value(int(q.entero(kC.Tipo)));
                nombre = (t.TieneNombre ? t.NombreAbreviado : QString()) + QLatin1Char(' ') +
                         NroLegalSicore(q.texto(kC.NroPtoVta), q.texto(kC.NroComprobante));
            }
            TFilaOmitida o;
            o.Fila = FDate(VariantAFecha(q.v(iFecha))) + QStringLiteral(" - ") +
                     (nombre.trimmed().isEmpty() ? QStringLiteral("Comprobante Id %1").arg(idComp) : nombre.trimmed());
            o.Motivo = !hayComp ? QStringLiteral("no se encontró el comprobante (Id %1).").arg(idComp)
                                : QStringLiteral("no se encontró el certificado de retención (Id %1).").arg(idCertif);
            out.Omitidas << o;
            continue;
        }
        const auto nombreFila = [&] {
            const TCompSicore C = CompDeFila(q, kC);
            const auto t = tipos.constFind(C.TipoComprobante);
            const QString nombre = ((t != tipos.cend() && t->TieneNombre ? t->NombreAbreviado : QString()) +
                                    QLatin1Char(' ') + NroLegalSicore(C.NroPtoVta, C.NroComprobante))
                                       .trimmed();
            return FDate(VariantAFecha(q.v(iFecha))) + QStringLiteral(" - ") + nombre;
        };
        const quint8 tipo = quint8(q.entero(kC.Tipo));
        const double baseImp = q.real(iBase);
        const double importe = q.real(iImporte);
        // The codes of the row's regime, worked out again only when the
        // regime changes from the row before.
        const QByteArrayView regimen = q.bytes(iRegimen);
        if (!regimenes.has_value() || QByteArrayView(regimenes->bytes) != regimen) {
            Regimen r;
            r.bytes = regimen.toByteArray();
            r.codigos = codigos;
            r.codigos.CodigoRegimen = CodigoRegimenSicore(q.texto(iRegimen), codigos.CodigoRegimen);
            if (percepcion)
                r.codigos.CodigoCondicion = CondicionSicore(codigos.CodigoImpuesto, r.codigos.CodigoRegimen);
            r.motivo = MotivoCodigosSicore(r.codigos, percepcion);
            regimenes = std::move(r);
        }
        const TCodigosSicore& codigosFila = regimenes->codigos;
        // A line the agency refuses is never written: the row is named.
        QString motivo = regimenes->motivo;
        if (percepcion && EsBancarioSicore(tipo))
            motivo = QStringLiteral("es un comprobante bancario, sin código de comprobante de AFIP.");
        if (!motivo.isEmpty()) {
            out.Omitidas << TFilaOmitida{nombreFila(), motivo};
            continue;
        }
        try {
            // The voucher's texts as the server sent them; the rare row
            // they do not fit is read as texts.
            CompSicoreBytes C, R;
            const bool bytesC = CompBytesDeFila(q, kC, C);
            if (percepcion) {
                const auto t = tipos.constFind(tipo);
                const qint16 codigo = t == tipos.cend() ? qint16(0) : t->CodigoAFIP;
                const bool nc = NotasDeCredito.contains(tipo);
                if (bytesC)
                    LineaPercepcion(linea, C, codigo, nc, baseImp, importe, codigosFila);
                else
                    LineaPercepcion(linea, CompDeFila(q, kC), codigo, nc, baseImp, importe, codigosFila);
            } else {
                if (bytesC && CertBytesDeFila(q, kR, R)) {
                    if (R.TipoDoc == 0)
                        R.TipoDoc = C.IdEmpresa == 0 ? 0 : quint8(q.entero(iTipoDocEmpresa));
                    LineaRetencion(linea, C, R, baseImp, importe, codigosFila);
                } else {
                    const TCompSicore CT = CompDeFila(q, kC);
                    TCompSicore RT = CertDeFila(q, kR);
                    if (RT.TipoDoc == 0)
                        RT.TipoDoc = CT.IdEmpresa == 0 ? 0 : quint8(q.entero(iTipoDocEmpresa));
                    LineaRetencion(linea, CT, RT, baseImp, importe, codigosFila);
                }
            }
        } catch (const ImporteExcedido& e) {
            out.Excedidas << TFilaOmitida{nombreFila(), e.text()};
            continue;
        }
        escribir(linea.Bytes());
        ++out.Lineas;
    }
    return out;
}

QString MensajeFilasOmitidasSicore(const QList<TFilaOmitida>& omitidas)
{
    return MensajeFilasOmitidas(omitidas, QStringLiteral("Una operación no se incluyó en el archivo:"),
                                QStringLiteral("%1 operaciones no se incluyeron en el archivo:"));
}

// ---- The screen's logic ----

QString PreguntaAgregarSicore(const QString& archivo, int lineas)
{
    const QString nuevas = lineas == 1 ? QStringLiteral("La línea de esta exportación se agregará")
                                       : QStringLiteral("Las %1 líneas de esta exportación se agregarán").arg(lineas);
    return QStringLiteral("El archivo %1 ya existe.\n%2 al final del archivo, después de las que ya tiene "
                          "(no se borra nada).\n¿Agregar al archivo existente?")
        .arg(QDir::toNativeSeparators(archivo), nuevas);
}

QString PreguntaLineasRepetidasSicore(const QString& archivo, int lineas)
{
    const QString ya = lineas == 1 ? QStringLiteral("La línea de esta exportación ya está")
                                   : QStringLiteral("Las %1 líneas de esta exportación ya están").arg(lineas);
    return QStringLiteral("%1 en el archivo %2: si se agregan, el archivo las tendrá repetidas.\n"
                          "¿Agregarlas de todos modos?")
        .arg(ya, QDir::toNativeSeparators(archivo));
}

bool ArchivoTieneLineas(const QString& archivo, const QString& lineas)
{
    // Lines compared as written, without their line ends.
    const auto leer = [](const QString& nombre, const std::function<bool(const QByteArray&)>& cada) {
        QFile f(nombre);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorArchivo(QDir::toNativeSeparators(nombre), f.errorString());
        while (!f.atEnd()) {
            QByteArray l = f.readLine();
            while (l.endsWith('\n') || l.endsWith('\r'))
                l.chop(1);
            if (!l.isEmpty() && !cada(l))
                return false;
        }
        return true;
    };
    QSet<QByteArray> existentes;
    leer(archivo, [&existentes](const QByteArray& l) {
        existentes.insert(l);
        return true;
    });
    bool alguna = false;
    const bool todas = leer(lineas, [&](const QByteArray& l) {
        alguna = true;
        return existentes.contains(l);
    });
    return todas && alguna;
}

TSicore::TSicore() : m_consulta(SQLOriSicore) {}

TResultadoPantalla TSicore::Consultar(const TOpcionesSicore& o)
{
    TResultadoPantalla r;
    // The year must be a whole number before anything else is done.
    AnioDeTexto(o.TextoAnio);

    // A fortnight period needs its fortnight; without one the range would be
    // empty and the screen would report a period without operations. The
    // rows of an earlier query go, so the file cannot be made of them.
    if (!o.Mensual && !o.PrimeraQuincena && !o.SegundaQuincena) {
        MyQSicore.close();
        r.Info(QStringLiteral("Seleccione la quincena a exportar: 1er. Quincena o 2da. Quincena."));
        return r;
    }
    const TPeriodo periodo =
        PeriodoDeCajas(o.IndiceMes, o.TextoAnio, !o.Mensual && o.PrimeraQuincena, !o.Mensual && o.SegundaQuincena);
    m_consulta.Nueva();
    for (const QString& linea : CondicionesSQLSicore(o.Regimen, o.Operacion, o.Metodo, periodo.Desde, periodo.Hasta))
        m_consulta << linea;
    m_condiciones.clear();
    m_consulta.Abrir(MyQSicore, QStringLiteral("frmSicore"), QStringLiteral("MyQSicore"));
    m_condiciones = m_consulta.Lineas().mid(1);
    PasarAPesosSicore(MyQSicore);
    if (!HayFilas())
        r.Info(QStringLiteral("No se registran operaciones en el periodo."));
    return r;
}

TResultadoSicore TSicore::GenerarArchivo(const TOpcionesSicore& o, const TPreguntasPantalla& preguntas)
{
    TResultadoSicore r;
    if (!HayFilas())
        return r;
    // The rows of the last query read again forward only, each line written
    // as it is built: the file takes no memory whatever the month holds.
    // Beside the file proposed: a new file there takes them by a rename.
    const QString propuesto =
        NombreArchivoSicore(o.Operacion, o.Regimen, o.Metodo, ItemsMeses().value(o.IndiceMes), o.TextoAnio);
    const std::unique_ptr<TextoExportTemporal> temporal =
        TextoExportTemporal::JuntoAPropuesto(RutaInicialGuardar(propuesto));
    TextoExportTemporal& texto = *temporal;
    TArchivoSicore archivo = ArmarArchivoSicoreBytes(m_condiciones, o.Regimen, o.Operacion,
                                                     [&texto](QByteArrayView linea) { texto.AgregarBytes(linea); });
    r.Lineas = archivo.Lineas;
    // No file carries a cut amount: nothing is asked nor written.
    if (!archivo.Excedidas.isEmpty()) {
        r.Lineas = 0;
        r.Omitidas = archivo.Excedidas;
        r.Error(MensajeImportesExcedidos(archivo.Excedidas));
        return r;
    }
    r.Omitidas = std::move(archivo.Omitidas);
    if (!texto.Vacio()) {
        // An agency file never leaves with a wrong company CUIT unnoticed.
        if (!SeguirConCuitEmpresa(preguntas))
            return r;
        FileDialogRequest pedido;
        pedido.caption = QStringLiteral("Guardar como");
        pedido.path = propuesto;
        pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
        const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
        if (!nombre || nombre->isEmpty())
            return r;
        // The file is extended, never replaced: the user is told so, and a
        // "no" writes nothing. When the file already holds every line of
        // this run (the same export made before), adding them would repeat
        // them: the user is told and "No" is the answer proposed.
        if (QFileInfo::exists(*nombre)) {
            const bool repetidas = ArchivoTieneLineas(*nombre, texto.Cerrar());
            if (repetidas ? !preguntas.PedirConfirmacionPorDefectoNo(PreguntaLineasRepetidasSicore(*nombre, r.Lineas))
                          : !preguntas.PedirConfirmacion(PreguntaAgregarSicore(*nombre, r.Lineas)))
                return r;
        }
        EscribirModoAgregar(*nombre, texto);
        r.Archivos << *nombre;
    }
    // Rows that gave no line are never dropped in silence.
    if (!r.Omitidas.isEmpty())
        r.Error(MensajeFilasOmitidasSicore(r.Omitidas));
    return r;
}

} // namespace trv
