#include "core/data/Divisas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/DivisasColumnas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace trv {

namespace {
char CodigoOLocal(char c) { return c == 0 ? 'P' : c; }

char PrimerCaracter(const QVariant& v) { return VariantALetra(v, 0); }
} // namespace

QString DivisaMySqlStr(char CodDivisa) { return StrMySqlStr(QString(QChar::fromLatin1(CodigoOLocal(CodDivisa)))); }

QString GetDivisaNombre(char CodDivisa)
{
    return Valor<QString>(QStringLiteral("SELECT GetNombreDivisa(%1) AS Result").arg(DivisaMySqlStr(CodDivisa)));
}

QString GetDivisaAbrev(char CodDivisa)
{
    return Valor<QString>(QStringLiteral("SELECT GetNombreAbrDivisa(%1) AS Result").arg(DivisaMySqlStr(CodDivisa)));
}

double GetDivisaValor(char CodDivisa)
{
    return Valor<double>(QStringLiteral("SELECT Valor AS Result\n"
                                        "FROM Divisas\n"
                                        "WHERE (Codigo = %1)\n"
                                        "LIMIT 1")
                             .arg(DivisaMySqlStr(CodDivisa)));
}

bool GetRDivisa(char CodDivisa, TRDivisa& RDivisa)
{
    if (CodDivisa == 0)
        return false;
    RDivisa = TRDivisa();
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT *\n"
                                                  "FROM Divisas\n"
                                                  "WHERE (Codigo = %1)\n"
                                                  "LIMIT 1;")
                                       .arg(DivisaMySqlStr(CodDivisa)));
    if (!q.next())
        return false;
    ColumnasDivisa().leer(q.record(), RDivisa);
    if (RDivisa.DivCodigoRef == 0 || RDivisa.DivCodigoRef == ' ')
        RDivisa.DivCodigoRef = GetCodDivisaDefault();
    q.finish();
    RDivisa.ValorDivRef = GetDivisaValor(RDivisa.DivCodigoRef);
    return true;
}

QString GetEqMonedaAFIP(char CodDivisa)
{
    switch (CodigoOLocal(CodDivisa)) {
    case 'D': return QStringLiteral("DOL");
    case 'E': return QStringLiteral("060");
    case 'P': return QStringLiteral("PES");
    default: return QString();
    }
}

char GetCodDivisaDefault()
{
    if (!ExisteDataModule())
        return 'P';
    const char c = PrimerCaracter(DtMod->MyTSucursales.value(QStringLiteral("Moneda")));
    return c == 0 ? 'P' : c;
}

QString GetAbrevDivisaDefault() { return ExisteDataModule() ? GetDivisaAbrev(GetCodDivisaDefault()) : QString(); }

QString GetNombreDivisaDefault() { return ExisteDataModule() ? GetDivisaNombre(GetCodDivisaDefault()) : QString(); }

char GetCodDivisaEq()
{
    if (!ExisteDataModule())
        return 0;
    return PrimerCaracter(DtMod->MyTSucursales.value(QStringLiteral("MonedaEq")));
}

char GetDivisaEqComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return GetCodDivisaDefault();
    const QString s = Valor<QString>(QStringLiteral("SELECT GetDivisaEqComprobante(%1) AS Result;").arg(IdComp));
    return s.isEmpty() ? GetCodDivisaDefault() : s.at(0).toLatin1();
}

double GetCotizacionDivisaEqComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    return Valor<double>(QStringLiteral("SELECT GetCotDivisaEqComprobante(%1)AS Result;").arg(IdComp));
}

double PasarADivisa(double Valor, char CodDivisaAConvertir, char CodDivisaResultado)
{
    if (CodigoOLocal(CodDivisaAConvertir) == CodigoOLocal(CodDivisaResultado))
        return Valor;
    return Dividir0(Valor * GetDivisaValor(CodDivisaAConvertir), GetDivisaValor(CodDivisaResultado));
}

double PasarADivisaXCotizaciones(double Valor, double CotizacionAConvertir, double CotizacionResultado)
{
    if (CotizacionAConvertir == CotizacionResultado)
        return Valor;
    return Dividir0(Valor * CotizacionAConvertir, CotizacionResultado);
}

double CotizacionADivisa(double Valor, double Cotizacion, char CodDivisaResultado)
{
    if (Cotizacion == 0)
        return Valor;
    return Dividir0(Valor * Cotizacion, GetDivisaValor(CodDivisaResultado));
}

QList<QPair<QString, QString>> DivisasCotizables()
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Codigo, Nombre\nFROM Divisas\nWHERE %1\nORDER BY Id_Divisa")
                                       .arg(GetFiltrosGralesSQLStr({fgEAnulado}, QString())));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.s("Codigo"), f.s("Nombre")});
    }
    return l;
}

bool DivisaTieneMovimientos(char CodDivisa)
{
    return Valor<qint64>(QStringLiteral("SELECT COUNT(1) AS Result\nFROM ComprobantesDetalles WHERE Divisa=%1\nLIMIT 1")
                             .arg(StrMySqlStr(QString(QChar::fromLatin1(CodDivisa))))) > 0;
}

void GrabarCotizacionDivisa(const TRDivisaHistorico& Cotizacion)
{
    Conexion().exec(ColumnasDivisaHistorico().insert(Cotizacion));
    ExecuteScriptSQL(QStringLiteral("UPDATE Divisas\n"
                                    "  SET Valor  := %1,\n"
                                    "      Fecha  := %2,\n"
                                    "      Hora   := %3\n"
                                    "WHERE (Codigo = %4)")
                         .arg(RealMySqlStr(4, Cotizacion.ValorVenta), FechaMySqlSTR(Cotizacion.Fecha),
                              HoraMySqlSTR(Cotizacion.Hora),
                              StrMySqlStr(QString(QChar::fromLatin1(Cotizacion.Codigo)))),
                     false, false);
}

} // namespace trv
