// The VAT book's result table keeps its rows packed: every row comes back
// exactly as it went in, in order, whatever repeats between rows.
#include "taxexports/LibroIVADigital.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace trv;

namespace {

TRVTCompsRes Fila(qint64 id, QDate fecha, const QString& comp, const QString& cod, const QString& nombre,
                  const QString& cuit, double total, const QString& msj, bool error, bool compras)
{
    TRVTCompsRes r;
    r.IdComprobante = id;
    r.Fecha = fecha;
    r.ComprobanteCompleto = comp;
    r.CodigoEmpresa = cod;
    r.NombreEmpresa = nombre;
    r.NroCUIT = cuit;
    r.SubTotal = total / 1.21;
    r.IVA = total - total / 1.21;
    r.Total = total;
    r.Monotributo = 0.01;
    r.NetoGravado = 1234567.89;
    r.NetoNoGravado = -0.5;
    r.TRegistro = compras ? QStringLiteral("Compras") : QStringLiteral("Ventas");
    r.Msj = msj;
    r.EsError = error;
    return r;
}

void Igual(const TRVTCompsRes& a, const TRVTCompsRes& b)
{
    EXPECT_EQ(a.IdComprobante, b.IdComprobante);
    EXPECT_EQ(a.Fecha, b.Fecha);
    EXPECT_EQ(a.ComprobanteCompleto, b.ComprobanteCompleto);
    EXPECT_EQ(a.CodigoEmpresa, b.CodigoEmpresa);
    EXPECT_EQ(a.NombreEmpresa, b.NombreEmpresa);
    EXPECT_EQ(a.NroCUIT, b.NroCUIT);
    EXPECT_EQ(a.SubTotal, b.SubTotal);
    EXPECT_EQ(a.IVA, b.IVA);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Monotributo, b.Monotributo);
    EXPECT_EQ(a.NetoGravado, b.NetoGravado);
    EXPECT_EQ(a.NetoNoGravado, b.NetoNoGravado);
    EXPECT_EQ(a.TRegistro, b.TRegistro);
    EXPECT_EQ(a.Msj, b.Msj);
    EXPECT_EQ(a.EsError, b.EsError);
}

} // namespace

TEST(TablaVTCompsRes, EveryRowComesBackAsItWentIn)
{
    const QList<TRVTCompsRes> filas = {
        Fila(9001, QDate(2026, 10, 1), QStringLiteral("FA A 0001-00000123"), QStringLiteral("C001"),
             QStringLiteral("Ñandú Distribuciones S.R.L."), QStringLiteral("30712345675"), 1210.0, QStringLiteral("OK"),
             false, true),
        // The same company again, another message, an invalid date.
        Fila(9002, QDate(), QStringLiteral("NC A 0001-00000007"), QStringLiteral("C001"),
             QStringLiteral("Ñandú Distribuciones S.R.L."), QStringLiteral("30712345675"), 121.0,
             QStringLiteral("C.U.I.T. Invalido"), true, true),
        // Same code and name, another tax id: a company of its own.
        Fila(9003, QDate(2026, 10, 31), QStringLiteral("FA B 0002-00000001"), QStringLiteral("C001"),
             QStringLiteral("Ñandú Distribuciones S.R.L."), QStringLiteral("20111111112"), 0.0, QStringLiteral("OK"),
             false, false),
        // Empty texts and a name of the full 50 characters.
        Fila(9004, QDate(2026, 10, 15), QString(50, QLatin1Char('x')), QString(), QString(), QString(), 99.99,
             QStringLiteral("OK"), false, false),
    };
    TablaVTCompsRes t;
    EXPECT_TRUE(t.isEmpty());
    for (const TRVTCompsRes& r : filas)
        t.append(r);
    ASSERT_EQ(t.size(), filas.size());
    EXPECT_EQ(t.Errores(), 1);
    qsizetype i = 0;
    for (const TRVTCompsRes& r : t) {
        SCOPED_TRACE(i);
        Igual(r, filas[i]);
        ++i;
    }
    EXPECT_EQ(i, filas.size());

    t.clear();
    EXPECT_TRUE(t.isEmpty());
    t.append(filas[1]);
    Igual(t.at(0), filas[1]);
    EXPECT_EQ(t.Errores(), 1);
}

TEST(TablaVTCompsRes, ManyRowsComeBackInAnyOrderReadBetweenAppendsAndAfterAMove)
{
    // Enough rows and texts to fill several blocks of both files, names of
    // every length up to the 50 kept (accented letters take two bytes).
    const auto fila = [](int i) {
        return Fila(100000 + i, QDate(2026, 10, 1).addDays(i % 31),
                    QStringLiteral("FA A %1-").arg(i % 9999, 4, 10, QLatin1Char('0')) + QString(i % 38, QChar(0x00D1)),
                    QStringLiteral("C%1").arg(i % 300), QStringLiteral("Empresa %1").arg(i % 300),
                    QStringLiteral("3071234567%1").arg(i % 10), 100.0 + i,
                    i % 7 == 0 ? QStringLiteral("ERROR") : QStringLiteral("OK"), i % 7 == 0, i % 2 == 0);
    };
    constexpr int kFilas = 6000;
    TablaVTCompsRes t;
    for (int i = 0; i < kFilas; ++i) {
        t.append(fila(i));
        // A read while rows are still being added sees every row so far.
        if (i % 1500 == 1499) {
            SCOPED_TRACE(i);
            Igual(t.at(i), fila(i));
            Igual(t.at(i / 3), fila(i / 3));
        }
    }
    ASSERT_EQ(t.size(), kFilas);
    EXPECT_EQ(t.Errores(), (kFilas + 6) / 7);
    for (const int i : {kFilas - 1, 0, 4321, 17, kFilas / 2, 818, 819, 820}) {
        SCOPED_TRACE(i);
        Igual(t.at(i), fila(i));
    }
    TablaVTCompsRes movida = std::move(t);
    int i = 0;
    for (const TRVTCompsRes& r : movida) {
        if (i % 97 == 0) {
            SCOPED_TRACE(i);
            Igual(r, fila(i));
        }
        EXPECT_EQ(r.IdComprobante, 100000 + i);
        ++i;
    }
    EXPECT_EQ(i, kFilas);
}

// A list of ids of any length gives back its text whole, in order, without a
// comma after the last id; emptied, it starts again; its temporary file is
// kept in the folder given and leaves no name behind.
TEST(ListaIds, ManyIdsComeBackAsOneTextInOrder)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ListaIds l;
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.Texto(), QString());
    l.SetCarpeta(carpeta.path());
    QStringList esperado;
    for (qint64 id = 1; id <= 30000; ++id) {
        const qint64 v = id * 7919 % 1000003 + (id == 17 ? 9000000000LL : 0);
        l.Agregar(v);
        esperado << QString::number(v);
    }
    EXPECT_EQ(l.size(), 30000);
    EXPECT_EQ(l.Texto(), esperado.join(QLatin1Char(',')));
    l.Agregar(5);
    EXPECT_TRUE(l.Texto().endsWith(QStringLiteral(",5")));
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    l.clear();
    EXPECT_TRUE(l.isEmpty());
    l.Agregar(42);
    EXPECT_EQ(QString(l), QStringLiteral("42"));
    ListaIds movida = std::move(l);
    EXPECT_EQ(movida.Texto(), QStringLiteral("42"));
}

// A row given with its voucher's name as the UTF-8 bytes read from the
// server comes back as the row given with the name as a text: the first 50
// characters, accented or not.
TEST(TablaVTCompsRes, ANameGivenAsItsBytesComesBackAsGivenAsText)
{
    const QString nombres[] = {
        QStringLiteral("FA 0003-00001531"),
        QString(60, QLatin1Char('x')),
        QStringLiteral("NC 0001-") + QString(48, QChar(0x00D1)),
        QString(),
    };
    TablaVTCompsRes comoTexto, comoBytes;
    qint64 id = 1;
    for (const QString& n : nombres) {
        const TRVTCompsRes r = Fila(id++, QDate(2026, 10, 1), n, QStringLiteral("C1"), QStringLiteral("Ñandú S.A."),
                                    QStringLiteral("30712345675"), 121.0, QStringLiteral("OK"), false, true);
        comoTexto.append(r);
        TRVTCompsRes sinNombre = r;
        sinNombre.ComprobanteCompleto = QStringLiteral("not read");
        comoBytes.append(sinNombre, n.toUtf8());
    }
    ASSERT_EQ(comoBytes.size(), comoTexto.size());
    for (qsizetype i = 0; i < comoTexto.size(); ++i) {
        SCOPED_TRACE(i);
        Igual(comoBytes.at(i), comoTexto.at(i));
        EXPECT_EQ(comoBytes.at(i).ComprobanteCompleto, nombres[i].left(50));
    }
}
