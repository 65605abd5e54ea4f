#include "taxexports/Sicore.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/text/Textos.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/VouchersDb.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include <algorithm>
#include <cmath>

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

// One other-tax row as the file needs it.
struct FilaSicore {
    qint32 IdComp = 0;
    qint32 IdCertif = 0;
    double BaseImp = 0;
    double Importe = 0;
    TDateTime Fecha = 0;
    QString Comprobante;
    QString CodigoRegimen;
};

} // namespace

TCodigosSicore GetCodigosSicore(TRegimenSicore regimen, TOperacionSicore operacion)
{
    if (regimen == TRegimenSicore::Ganancias)
        return {QStringLiteral("0217"), QStringLiteral("078")};
    if (operacion == TOperacionSicore::Percepciones)
        return {QStringLiteral("0767"), QStringLiteral("602")};
    return {QStringLiteral("0767"), QStringLiteral("000")};
}

const QString SQLOriSicore = QStringLiteral("SELECT *,\n"
                                            "GetNombreAbrevYNroLegalComprobante(Id_Comprobante) AS Comprobante\n"
                                            "FROM ComprobantesFacturasOtrosTributos");

QStringList CondicionesSQLSicore(TRegimenSicore regimen, TOperacionSicore operacion, TMetodoSicore metodo,
                                 TDateTime desde, TDateTime hasta)
{
    const bool practicadas = metodo == TMetodoSicore::Practicadas;
    QStringList l;
    l << QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QString());
    l << QStringLiteral("      AND(Fecha BETWEEN ") + FechaMySqlSTR(desde) + QStringLiteral(" AND ")
             + FechaMySqlSTR(hasta) + QStringLiteral(")");
    // A row left live on a voucher that was annulled or deleted is not an
    // operation of the period (a row whose voucher is missing stays, and is
    // reported when the file is built).
    l << QStringLiteral("      AND NOT EXISTS(SELECT 1 FROM Comprobantes AS CA"
                        " WHERE (CA.Id_Comprobante = ComprobantesFacturasOtrosTributos.Id_Comprobante)"
                        "AND(CA.Estado IN(3,21,22)))");
    if (regimen == TRegimenSicore::Ganancias) {
        l << (practicadas ? QStringLiteral("AND(TipoCompCertificado = 100)")
                          : QStringLiteral("AND(TipoCompCertificado = 92)"));
    } else if (operacion == TOperacionSicore::Retenciones) {
        l << QStringLiteral("AND(Id_TipoAnticipoTributo = 2)AND(Id_Tributo = 3)");
        l << (practicadas ? QStringLiteral("AND(TipoCompCertificado = 116)")
                          : QStringLiteral("AND(TipoCompCertificado = 52)"));
    } else {
        l << QStringLiteral("AND(Id_TipoAnticipoTributo = 1)AND(Id_Tributo = 3)");
        l << (practicadas ? QStringLiteral("AND EsComprobanteDeVenta(TipoCompCertificado)")
                          : QStringLiteral("AND EsComprobanteDeCompra(TipoCompCertificado)"));
    }
    return l;
}

double ImporteSicoreEnPesos(const TCompSicore& C, double importe)
{
    if (C.Divisa == 0 || C.Divisa == 'P' || C.Divisa == ' ' || C.CotizacionDivisa <= 0)
        return importe;
    return ProductoRedondeado(importe, C.CotizacionDivisa, 2);
}

QString CodigoRegimenSicore(const QString& codigoFila, const QString& codigoPantalla)
{
    const QString c = codigoFila.trimmed();
    if (c.isEmpty() || c.size() > 3 || SoloNumerosEnteros(c) != c)
        return codigoPantalla;
    return CompletarIzq(c, 3, QLatin1Char('0'));
}

QString LineaPercepcionSicore(const TCompSicore& C, qint16 codigoAFIP, bool esNotaDeCredito, double baseImp,
                              double importe, const TCodigosSicore& codigos)
{
    const QString fecha = FDate(C.Fecha);
    QString s;
    s.reserve(CLargoLineaSicore);
    s += CompletarIzq(QString::number(codigoAFIP), 2, QLatin1Char('0'));
    s += fecha;
    s += FStrNumDer(C.NroPtoVta, 5);
    s += FStrNumDer(C.NroComprobante, 8);
    s += FFloat(std::fabs(ImporteSicoreEnPesos(C, C.Total)), 19);
    s += codigos.CodigoImpuesto;
    s += codigos.CodigoRegimen;
    s += QLatin1Char('2');
    s += FFloat(std::fabs(ImporteSicoreEnPesos(C, esNotaDeCredito ? importe : baseImp)), 14);
    s += fecha;
    s += QStringLiteral("130");
    s += FFloat(std::fabs(ImporteSicoreEnPesos(C, importe)), 14);
    s += FFloat(0, 6);
    s += QString(10, QLatin1Char(' '));
    s += FStrNum(QString::number(C.TipoDoc), 2);
    s += CompletarDer(FCuit(C.NroCUIT), 20, QLatin1Char(' '));
    s += QString(28, QLatin1Char('0'));
    return s;
}

QString LineaRetencionSicore(const TCompSicore& C, const TCompSicore& R, double baseImp, double importe,
                             const TCodigosSicore& codigos)
{
    const QString fecha = FDate(C.Fecha);
    QString s;
    s.reserve(CLargoLineaSicore);
    s += QStringLiteral("06");
    s += fecha;
    s += FStrNumDer(C.NroComprobante, 12);
    s += FFloat(ImporteSicoreEnPesos(C, C.Total), 20);
    s += codigos.CodigoImpuesto;
    s += codigos.CodigoRegimen;
    s += QLatin1Char('1');
    s += FFloat(ImporteSicoreEnPesos(C, baseImp), 14);
    s += fecha;
    s += QStringLiteral("010");
    s += FFloat(ImporteSicoreEnPesos(C, importe), 14);
    s += FFloat(0, 6);
    s += QString(10, QLatin1Char(' '));
    s += FStrNum(QString::number(R.TipoDoc), 2);
    s += CompletarDer(FCuit(R.NroCUIT), 20, QLatin1Char(' '));
    s += FStrNumDer(R.NroPtoVta, 22);
    s += FStrNumDer(R.NroComprobante, 6);
    return s;
}

QString NombreArchivoSicore(TOperacionSicore operacion, TRegimenSicore regimen, const QString& nombreMes,
                            const QString& anio)
{
    return (operacion == TOperacionSicore::Percepciones ? QStringLiteral("Percepciones") : QStringLiteral("Retenciones"))
           + QStringLiteral(" de ") + (regimen == TRegimenSicore::IVA ? QStringLiteral("IVA") : QStringLiteral("Ganancias"))
           + QStringLiteral(" - ") + nombreMes + anio + QStringLiteral(".txt");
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
        TCompSicore C;
        C.IdComprobante = qint32(q.value(0).toLongLong());
        C.TipoComprobante = quint8(q.value(1).toUInt());
        C.NroPtoVta = q.value(2).toString();
        C.NroComprobante = q.value(3).toString();
        C.Fecha = VariantAFecha(q.value(4));
        C.IdEmpresa = qint32(q.value(5).toLongLong());
        C.TipoDoc = quint8(q.value(6).toUInt());
        C.NroCUIT = q.value(7).toString();
        C.Total = q.value(8).toDouble();
        const QString divisa = q.value(9).toString();
        C.Divisa = divisa.isEmpty() ? char(0) : char(divisa.at(0).toLatin1());
        C.CotizacionDivisa = q.value(10).toDouble();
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
                   [&](const QSqlQuery& q) { out.insert(qint32(q.value(0).toLongLong()), quint8(q.value(1).toUInt())); });
    return out;
}

TArchivoSicore ArmarArchivoSicore(DataCursor& query, TRegimenSicore regimen, TOperacionSicore operacion)
{
    TArchivoSicore out;
    if (!query.active() || !query.first())
        return out;
    const TCodigosSicore codigos = GetCodigosSicore(regimen, operacion);
    const bool percepcion = operacion == TOperacionSicore::Percepciones;

    // The rows, read once by column position.
    const QSqlRecord* r = query.current();
    const int iComp = r->indexOf(QStringLiteral("Id_Comprobante"));
    const int iCertif = r->indexOf(QStringLiteral("Id_CompCertificado"));
    const int iBase = r->indexOf(QStringLiteral("BaseImp"));
    const int iImporte = r->indexOf(QStringLiteral("Importe"));
    const int iFecha = r->indexOf(QStringLiteral("Fecha"));
    const int iNombre = r->indexOf(QStringLiteral("Comprobante"));
    const int iRegimen = r->indexOf(QStringLiteral("CodigoRegimen"));
    QVector<FilaSicore> filas;
    filas.reserve(query.recordCount());
    QList<qint32> ids;
    ids.reserve(query.recordCount() * (percepcion ? 1 : 2));
    do {
        r = query.current();
        FilaSicore f;
        f.IdComp = qint32(r->value(iComp).toLongLong());
        f.IdCertif = iCertif >= 0 ? qint32(r->value(iCertif).toLongLong()) : 0;
        f.BaseImp = r->value(iBase).toDouble();
        f.Importe = r->value(iImporte).toDouble();
        f.Fecha = iFecha >= 0 ? VariantAFecha(r->value(iFecha)) : 0;
        f.Comprobante = iNombre >= 0 ? r->value(iNombre).toString() : QString();
        f.CodigoRegimen = iRegimen >= 0 ? r->value(iRegimen).toString() : QString();
        ids << f.IdComp;
        if (!percepcion)
            ids << f.IdCertif;
        filas.push_back(std::move(f));
    } while (query.next());
    query.first();

    const QHash<qint32, TCompSicore> comps = LeerComprobantesSicore(ids);

    // Counterparts whose document type completes a certificate without one.
    QHash<qint32, quint8> tiposDoc;
    if (!percepcion) {
        QList<qint32> empresas;
        for (const FilaSicore& f : filas) {
            const auto c = comps.constFind(f.IdComp);
            const auto cert = comps.constFind(f.IdCertif);
            if (c != comps.cend() && cert != comps.cend() && cert->TipoDoc == 0)
                empresas << c->IdEmpresa;
        }
        tiposDoc = LeerTiposDocEmpresas(empresas);
    }

    QHash<quint8, qint16> codigosAFIP;
    for (const FilaSicore& f : filas) {
        const auto c = comps.constFind(f.IdComp);
        const auto cert = percepcion ? comps.cend() : comps.constFind(f.IdCertif);
        if (c == comps.cend() || (!percepcion && cert == comps.cend())) {
            TFilaOmitida o;
            o.Fila = FDate(f.Fecha) + QStringLiteral(" - ")
                     + (f.Comprobante.trimmed().isEmpty() ? QStringLiteral("Comprobante Id %1").arg(f.IdComp)
                                                          : f.Comprobante.trimmed());
            o.Motivo = c == comps.cend()
                           ? QStringLiteral("no se encontró el comprobante (Id %1).").arg(f.IdComp)
                           : QStringLiteral("no se encontró el certificado de retención (Id %1).").arg(f.IdCertif);
            out.Omitidas << o;
            continue;
        }
        const TCompSicore& C = *c;
        TCodigosSicore codigosFila = codigos;
        codigosFila.CodigoRegimen = CodigoRegimenSicore(f.CodigoRegimen, codigos.CodigoRegimen);
        if (percepcion) {
            auto cod = codigosAFIP.constFind(C.TipoComprobante);
            if (cod == codigosAFIP.cend())
                cod = codigosAFIP.insert(C.TipoComprobante, GetEqTipoCompAFIP(C.TipoComprobante));
            out.Texto.Agregar(LineaPercepcionSicore(C, *cod, NotasDeCredito.contains(C.TipoComprobante),
                                                    f.BaseImp, f.Importe, codigosFila));
        } else {
            TCompSicore R = *cert;
            if (R.TipoDoc == 0)
                R.TipoDoc = C.IdEmpresa == 0 ? 0 : tiposDoc.value(C.IdEmpresa, 0);
            out.Texto.Agregar(LineaRetencionSicore(C, R, f.BaseImp, f.Importe, codigosFila));
        }
    }
    return out;
}

QString MensajeFilasOmitidasSicore(const QList<TFilaOmitida>& omitidas)
{
    return MensajeFilasOmitidas(
        omitidas, QStringLiteral("Una operación no se incluyó en el archivo porque no se pudo leer:"),
        QStringLiteral("%1 operaciones no se incluyeron en el archivo porque no se pudieron leer:"));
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
    const TPeriodo periodo = PeriodoDeCajas(o.IndiceMes, o.TextoAnio, !o.Mensual && o.PrimeraQuincena,
                                            !o.Mensual && o.SegundaQuincena);
    m_consulta.Nueva();
    for (const QString& linea : CondicionesSQLSicore(o.Regimen, o.Operacion, o.Metodo, periodo.Desde, periodo.Hasta))
        m_consulta << linea;
    m_consulta.Abrir(MyQSicore, QStringLiteral("frmSicore"), QStringLiteral("MyQSicore"));
    if (!HayFilas())
        r.Info(QStringLiteral("No se registran operaciones en el periodo."));
    return r;
}

TResultadoSicore TSicore::GenerarArchivo(const TOpcionesSicore& o, const TPreguntasPantalla& preguntas)
{
    TResultadoSicore r;
    TArchivoSicore archivo = ArmarArchivoSicore(MyQSicore, o.Regimen, o.Operacion);
    r.Texto = std::move(archivo.Texto);
    r.Omitidas = std::move(archivo.Omitidas);
    if (!r.Texto.Vacio()) {
        FileDialogRequest pedido;
        pedido.caption = QStringLiteral("Guardar como");
        pedido.path = NombreArchivoSicore(o.Operacion, o.Regimen, ItemsMeses().value(o.IndiceMes), o.TextoAnio);
        pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
        const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
        if (!nombre || nombre->isEmpty())
            return r;
        // The file is extended, never replaced: the user is told so, and a
        // "no" writes nothing.
        if (QFileInfo::exists(*nombre) && !preguntas.PedirConfirmacion(PreguntaAgregarSicore(*nombre, r.Texto.Lineas())))
            return r;
        EscribirModoAgregar(*nombre, r.Texto);
        r.Archivos << *nombre;
    }
    // Rows that gave no line are never dropped in silence.
    if (!r.Omitidas.isEmpty())
        r.Error(MensajeFilasOmitidasSicore(r.Omitidas));
    return r;
}

} // namespace trv
