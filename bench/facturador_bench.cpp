// Times the save of a new cash invoice from the editor's work rows: the
// generation up to the payment (the checks, the voucher and its rows, the
// calculated copy, the stock and the cash), as the hidden editor runs it,
// without dialogs: every question has a scripted answer.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && QT_QPA_PLATFORM=offscreen build/bin/facturador_bench [lines] [runs]
// It makes a throwaway company schema, seeds `lines` stock-keeping articles
// (200 by default) and saves, `runs` times (5 by default), a cash invoice of
// one line per article. Each save is held against its floor in the same
// loop: the rows it wrote (header, lines, VAT rows, calculated header and
// lines, stock, cash, the receipt and its application) inserted again by
// plain multi-row INSERTs in one transaction through the MariaDB C client.
// It also counts the statements the save sends for 20 lines and for `lines`
// lines: they must be as many (no statement per line), and the bench fails
// when they are not.
#include "Medicion.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/program/Program.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ModoPago.h"
#include "invoicing/TiposFacturador.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace trv;

namespace {

// The first article of the bench; line i sells article kArticulo + i.
constexpr qint32 kArticulo = 300000;
// The sale's type (invoice B), point of sale and customer of the demo
// company.
constexpr quint8 kFacturaB = 13;
constexpr qint32 kCliente = 2;

QString SeedSql(int articulos)
{
    const QString seq = QStringLiteral("seq_1_to_%1").arg(articulos);
    QStringList s;
    s << QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, "
                        "Id_TasaIVA, PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, "
                        "Id_Unidad, ManejaStock, EsOFerta, UsaLotes, Estado)\n"
                        "SELECT %1 + seq, 1, CONCAT('BCH-', LPAD(seq, 5, '0')), CONCAT('ARTICULO DE BANCO ', seq), 1, "
                        "1, 5, 21, 100, 'P', 60 + seq, 100 + seq, 7, 1, 0, 0, 20 FROM %2;")
             .arg(kArticulo)
             .arg(seq);
    s << QStringLiteral("INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado)\n"
                        "SELECT %1 + seq, 1, 1, 100000, '2026-12-01 08:00:00', 1, 20 FROM %2;")
             .arg(kArticulo)
             .arg(seq);
    s << QStringLiteral("ANALYZE TABLE Articulos, Stock;");
    return s.join(QLatin1Char('\n'));
}

// Cents as a decimal literal ("1234.05").
QString Pesos(qint64 centavos)
{
    return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// The editor's work rows of a cash invoice B of `lineas` lines to
// Corralón El Progreso: line i sells 1 + i mod 4 units of article i at
// 100 + i pesos net, at 21 %; the header's totals are the lines' sums.
std::unique_ptr<TEditorFacturador> Trabajo(int lineas)
{
    auto ed = std::make_unique<TEditorFacturador>(TFFactArticulos);
    ed->MuestraDlgs = false;
    ed->InsertNuevoTMP();
    GetREmpresa(EmpOrdXId, QVariant(kCliente), ed->Emp);
    ed->IdDepositoIN = ed->IdDepositoOUT = 1;
    qint64 neto = 0; // pesos
    for (int i = 1; i <= lineas; ++i)
        neto += qint64(1 + i % 4) * (100 + i);
    const QString netoTxt = Pesos(neto * 100), iva = Pesos(neto * 21), total = Pesos(neto * 121);
    const QString id = Int64MySqlStr(ed->IdCompTmp());
    QStringList cab{QStringLiteral("Tipo = ") + N(kFacturaB),
                    QStringLiteral("Id_PtoVta = 2"),
                    QStringLiteral("Id_Empresa = ") + N(kCliente),
                    QStringLiteral("CodEmpresa = '2'"),
                    QStringLiteral("EmpresaNombre = 'CORRALON EL PROGRESO S.A.'"),
                    QStringLiteral("CUIT = '30711234566'"),
                    QStringLiteral("CodCondIVA = 2"),
                    QStringLiteral("TipoDocEmpresa = 80"),
                    QStringLiteral("DivisaComprobante = 'P'"),
                    QStringLiteral("CotizacionDivisaComprobante = 1"),
                    QStringLiteral("Fecha_y_Hora = '2026-12-10 10:30:00'"),
                    QStringLiteral("FechaLibroIVA = '2026-12-10'"),
                    QStringLiteral("NetoGravadoFinal = ") + netoTxt,
                    QStringLiteral("TotalSinIVAIncluidoFinal = ") + netoTxt,
                    QStringLiteral("ImporteIVAFinal = ") + iva,
                    QStringLiteral("ImporteIVA = ") + iva,
                    QStringLiteral("TotalFinal = ") + total,
                    QStringLiteral("TotalPantalla = ") + total,
                    QStringLiteral("TipoCondPagoSeleccionado = ") + N(CPContado),
                    QStringLiteral("Saldo_CtaCte = 0")};
    for (int k = 1; k <= 9; ++k)
        cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    cab << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = ") + netoTxt + QStringLiteral(", ImporteIVA5 = ") + iva;
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET ") + cab.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE Id_TmpComp = ") + id);
    // Quantities and prices are whole: the amounts below are exact decimals.
    Conexion().exec(
        QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, NroRenglon, Id_Articulo, "
                       "CodigoArticulo, Descripcion, TipoArticulo, Cantidad, Piezas, CantTotal, "
                       "TotalSinImpuestoIncluido, TotalSDescFRM, TotalCDescFRM, TotalxCantCDescFRM, ImportePantalla, "
                       "ImportePantallaunitario, CotizacionDivisa, Id_TasaIva, PorcAlicuotaIVA, "
                       "ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, Estado)\n"
                       "SELECT ") +
        id + QStringLiteral(", 1, seq, ") + N(kArticulo) +
        QStringLiteral(" + seq, CONCAT('BCH-', LPAD(seq, 5, '0')), CONCAT('ARTICULO DE BANCO ', seq), 1, "
                       "1 + seq MOD 4, 1, 1 + seq MOD 4, 100 + seq, 100 + seq, 100 + seq, (1 + seq MOD 4) * (100 + "
                       "seq), (1 + seq MOD 4) * (100 + seq), 100 + seq, 1, 5, 21, 100 + seq, (100 + seq) * 21 / 100, "
                       "'P', 1, 20 FROM seq_1_to_") +
        N(lineas));
    return ed;
}

// The questions of the save, answered without a dialog: the payment
// condition stays the header's, the cash received is the total, the payment
// is cash. What the save tells is kept.
TPreguntasGeneracion Preguntas(QStringList& dichos)
{
    TPreguntasGeneracion p;
    p.Pantalla.Confirmar = [](const QString&) { return true; };
    p.Pantalla.Avisar = [&dichos](const TMensajePantalla& m) { dichos << m.Texto; };
    p.PreGuardado.Pantalla = p.Pago.Pantalla = p.Pantalla;
    p.PreGuardado.CondicionPago = [](const TSetOfByte&, quint16&, quint16&) { return true; };
    p.PreGuardado.Vuelto = [](qint32, const QString&, bool, double& aImputar, double& recibido) {
        recibido = aImputar;
        return true;
    };
    p.Pago.ModoPago = [](const TSetOfByte&) { return CPContado; };
    return p;
}

// One save of `lineas` lines: the new voucher's id (0 when it was not
// saved), its wall time in milliseconds, its CPU seconds (module and
// server; -1 unknown) and, when they were recorded, the statements it sent.
// Timed saves record nothing: the recorder costs time of its own.
struct Guardado {
    qint32 id = 0;
    double ms = 0;
    double cpu = -1;
    double cpuServidor = -1;
    QList<TSentenciaVista> sentencias;
    QList<TSentenciaTrazada> trazadas;
};
enum class Registro { Ninguno, Sentencias, ConTexto };

Guardado Guardar(int lineas, Registro registro = Registro::Ninguno)
{
    Guardado g;
    auto ed = Trabajo(lineas);
    QStringList dichos;
    const TPreguntasGeneracion p = Preguntas(dichos);
    EsperarServidorQuieto();
    if (registro != Registro::Ninguno)
        RegistrarSentencias(registro == Registro::ConTexto);
    const CpuPaso cpu;
    QElapsedTimer t;
    t.start();
    const bool ok = GenerarComprobante(*ed, p);
    g.ms = double(t.nsecsElapsed()) / 1e6;
    g.cpu = cpu.Segundos();
    g.cpuServidor = cpu.SegundosServidor();
    g.sentencias = SentenciasRegistradas();
    g.trazadas = SentenciasTrazadas();
    QuitarFallasInyectadas();
    if (ok)
        g.id = ed->IdUltCompGenerado;
    for (const QString& d : std::as_const(dichos))
        std::fprintf(stderr, "told: %s\n", qPrintable(d));
    TComprobanteTmp f;
    EliminaTMPS(*ed, f);
    return g;
}

// The statements by kind and first table, counted.
QMap<QString, int> PorTabla(const QList<TSentenciaVista>& s)
{
    QMap<QString, int> m;
    for (const TSentenciaVista& v : s)
        ++m[v.verbo + QLatin1Char(' ') + (v.tabla.isEmpty() ? QStringLiteral("-") : v.tabla)];
    return m;
}

// The counted save's statements in order: the milliseconds from each to
// the next (the statement and the module's work after it), from the
// save's start, and the statement's first characters.
void ImprimirTraza(const QList<TSentenciaTrazada>& t)
{
    std::printf("timeline of the counted save of the most lines (ms to the next statement, ms from the start):\n");
    for (qsizetype i = 0; i < t.size(); ++i) {
        const double hasta = i + 1 < t.size() ? double(t[i + 1].nanosegundos - t[i].nanosegundos) / 1e6 : 0;
        QString sql = t[i].sql.simplified();
        sql.truncate(140);
        std::printf("  %6.2f %7.2f  %s\n", hasta, double(t[i].nanosegundos - t[0].nanosegundos) / 1e6, qPrintable(sql));
    }
}

// The floor: a C client connection of its own with the module's parameters.
class ConexionPiso {
public:
    ConexionPiso()
    {
        m_c = mysql_init(nullptr);
        const std::string host = test::Server().host.toStdString(), usuario = test::Server().user.toStdString(),
                          clave = test::Server().password.toStdString(),
                          schema = DtMod->MyConnection.databaseName().toStdString();
        if (m_c && !mysql_real_connect(m_c, host.c_str(), usuario.c_str(), clave.c_str(), schema.c_str(),
                                       test::Server().port, nullptr, 0)) {
            std::fprintf(stderr, "floor: %s\n", mysql_error(m_c));
            mysql_close(m_c);
            m_c = nullptr;
        }
    }
    ~ConexionPiso()
    {
        if (m_c)
            mysql_close(m_c);
    }
    ConexionPiso(const ConexionPiso&) = delete;
    ConexionPiso& operator=(const ConexionPiso&) = delete;
    bool Listo() const { return m_c != nullptr; }

    // Runs one statement; false (the reason on stderr) when refused.
    bool Ejecutar(const std::string& sql)
    {
        if (mysql_real_query(m_c, sql.data(), sql.size()) == 0) {
            if (MYSQL_RES* r = mysql_store_result(m_c))
                mysql_free_result(r);
            return true;
        }
        std::fprintf(stderr, "floor: %s\n", mysql_error(m_c));
        return false;
    }

    // One multi-row INSERT of the rows `where` selects from `tabla`, every
    // column but the table's own auto-increment id (kept, with its value
    // moved, on the vouchers' table), the voucher ids of `columnasId` moved
    // by `desplazamiento`. Values are written as read: numbers bare, the
    // rest as hexadecimal literals of their bytes. Empty when no row.
    std::string Insercion(const char* tabla, const std::string& where, const std::vector<std::string>& columnasId,
                          qint64 desplazamiento, bool conservaId, int& filas)
    {
        const std::string select = std::string("SELECT * FROM ") + tabla + " WHERE " + where;
        filas = 0;
        if (mysql_real_query(m_c, select.data(), select.size()) != 0) {
            std::fprintf(stderr, "floor: %s\n", mysql_error(m_c));
            return {};
        }
        MYSQL_RES* r = mysql_store_result(m_c);
        if (!r)
            return {};
        const unsigned n = mysql_num_fields(r);
        MYSQL_FIELD* campos = mysql_fetch_fields(r);
        std::vector<bool> toma(n), mueve(n);
        std::string sql = std::string("INSERT INTO ") + tabla + " (";
        bool primera = true;
        for (unsigned i = 0; i < n; ++i) {
            const std::string nombre = campos[i].name;
            mueve[i] = std::find(columnasId.begin(), columnasId.end(), nombre) != columnasId.end();
            toma[i] = !(campos[i].flags & AUTO_INCREMENT_FLAG) || conservaId;
            if (!toma[i])
                continue;
            sql += (primera ? "`" : ", `") + nombre + "`";
            primera = false;
        }
        sql += ") VALUES ";
        std::string hex;
        while (MYSQL_ROW fila = mysql_fetch_row(r)) {
            const unsigned long* largos = mysql_fetch_lengths(r);
            sql += filas++ == 0 ? "(" : ", (";
            primera = true;
            for (unsigned i = 0; i < n; ++i) {
                if (!toma[i])
                    continue;
                if (!primera)
                    sql += ", ";
                primera = false;
                if (!fila[i]) {
                    sql += "NULL";
                } else if (mueve[i]) {
                    sql += std::to_string(std::stoll(std::string(fila[i], largos[i])) + desplazamiento);
                } else if (IS_NUM(campos[i].type) && campos[i].type != MYSQL_TYPE_BIT) {
                    sql.append(fila[i], largos[i]);
                } else if (largos[i] == 0) {
                    sql += "''";
                } else {
                    hex.resize(largos[i] * 2 + 1);
                    hex.resize(mysql_hex_string(hex.data(), fila[i], largos[i]));
                    sql += "X'" + hex + "'";
                }
            }
            sql += ")";
        }
        mysql_free_result(r);
        return filas > 0 ? sql : std::string();
    }

private:
    MYSQL* m_c = nullptr;
};

// The tables of the rows a cash sale writes, and the columns that hold the
// ids of its vouchers (the invoice and its receipt).
struct TablaPiso {
    const char* tabla;
    const char* columna; // the voucher's id the rows are selected by
    std::vector<std::string> ids;
};
const std::vector<TablaPiso>& TablasPiso()
{
    static const std::vector<TablaPiso> t{
        {"Comprobantes", "Id_Comprobante", {"Id_Comprobante"}},
        {"ComprobantesDetalles", "Id_Comprobante", {"Id_Comprobante"}},
        {"ComprobantesTasasIVA", "Id_Comprobante", {"Id_Comprobante"}},
        {"ComprobantesCalc", "Id_Comp", {"Id_Comp"}},
        {"CompDetallesCalc", "Id_Comp", {"Id_Comp"}},
        {"Stock", "Id_Comprobante", {"Id_Comprobante"}},
        {"Caja", "Id_Comprobante", {"Id_Comprobante"}},
        {"ComprobantesAfectadosSaldos", "Id_Comprobante", {"Id_Comprobante", "Id_ComprobanteAfectado"}},
    };
    return t;
}

// The floor's statements for the vouchers of the save (the invoice and
// what it generated), their ids moved by `desplazamiento`; the rows they
// insert are added to `filas`.
std::vector<std::string> SqlPiso(ConexionPiso& piso, const QList<qint32>& ids, qint64 desplazamiento, int& filas)
{
    QStringList lista;
    for (qint32 id : ids)
        lista << N(id);
    const std::string en = " IN (" + lista.join(QLatin1Char(',')).toStdString() + ")";
    std::vector<std::string> sql{"START TRANSACTION"};
    filas = 0;
    for (const TablaPiso& t : TablasPiso()) {
        int n = 0;
        const std::string s = piso.Insercion(t.tabla, std::string(t.columna) + en, t.ids, desplazamiento,
                                             std::string(t.tabla) == "Comprobantes", n);
        filas += n;
        if (!s.empty())
            sql.push_back(s);
    }
    sql.push_back("COMMIT");
    return sql;
}

// The vouchers a save wrote: the invoice and those applied to it (its
// receipt).
QList<qint32> ComprobantesDelGuardado(qint32 id)
{
    QList<qint32> ids{id};
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT DISTINCT Id_Comprobante FROM ComprobantesAfectadosSaldos "
                                                  "WHERE Id_ComprobanteAfectado = ") +
                                   N(id));
    while (q.next())
        if (!ids.contains(q.value(0).toInt()))
            ids << q.value(0).toInt();
    return ids;
}

// Removes what the floor inserted.
void BorrarPiso(const QList<qint32>& ids, qint64 desplazamiento)
{
    QStringList lista;
    for (qint32 id : ids)
        lista << N(qint64(id) + desplazamiento);
    const QString en = QStringLiteral(" IN (") + lista.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const TablaPiso& t : TablasPiso())
        Conexion().exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.tabla) + QStringLiteral(" WHERE ") +
                        QLatin1String(t.columna) + en);
}

} // namespace

int main(int argc, char** argv)
{
    // The process is set up as the program's main sets it up.
    RetenerMemoriaLiberada();
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    const int lineas = args.size() > 0 ? std::clamp(args[0].toInt(), 20, 1000) : 200;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

    std::printf("seeding %d stock-keeping articles...\n", lineas);
    std::fflush(stdout);
    const QString schema = test::FreshCompany(QStringLiteral("benchfact"), true,
                                              {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql")});
    test::AdminSql(schema, SeedSql(lineas));
    VaciarRUsuarios(UsuarioActivo);
    test::ConnectModule(schema, 1, 1);
    if (!DtMod) {
        std::fprintf(stderr, "no connection\n");
        test::DropCreatedSchemas();
        return 1;
    }
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    ConexionPiso piso;
    if (!piso.Listo()) {
        test::DropCreatedSchemas();
        return 1;
    }

    // A first save fills what the module keeps in memory; then the
    // statements of a save of 20 lines and of one of `lineas`, counted in
    // saves of their own that are not timed.
    bool fallo = Guardar(20).id == 0;
    const Guardado chico = Guardar(20, Registro::Sentencias);
    const Guardado grande =
        Guardar(lineas, qEnvironmentVariableIsSet("TRV_BENCH_TRAZA") ? Registro::ConTexto : Registro::Sentencias);
    fallo = fallo || chico.id == 0 || grande.id == 0;
    const QList<TSentenciaVista>& grandes = grande.sentencias;
    std::vector<double> ms, cpu, cpuServidor, msPiso, cpuPiso, cpuPisoServidor;
    int filasPiso = 0;
    for (int i = 0; i < corridas && !fallo; ++i) {
        const Guardado g = Guardar(lineas);
        if (g.id == 0) {
            fallo = true;
            break;
        }
        ms.push_back(g.ms);
        cpu.push_back(g.cpu);
        cpuServidor.push_back(g.cpuServidor);

        // The floor of the same rows, under ids of their own.
        const QList<qint32> ids = ComprobantesDelGuardado(g.id);
        const qint64 desplazamiento = 10000000;
        const std::vector<std::string> sql = SqlPiso(piso, ids, desplazamiento, filasPiso);
        if (i == 0) {
            std::printf("floor: %d rows of the save's %lld vouchers, in %zu statements\n", filasPiso,
                        static_cast<long long>(ids.size()), sql.size());
            std::fflush(stdout);
        }
        EsperarServidorQuieto();
        const CpuPaso c;
        QElapsedTimer t;
        t.start();
        std::vector<qint64> marcas;
        for (const std::string& s : sql) {
            if (!piso.Ejecutar(s)) {
                fallo = true;
                break;
            }
            marcas.push_back(t.nsecsElapsed());
        }
        msPiso.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i == 0 && !grande.trazadas.isEmpty() && !fallo) {
            std::printf("floor's statements (ms each):\n");
            for (size_t k = 0; k < sql.size(); ++k)
                std::printf("  %6.2f  %.60s\n", double(marcas[k] - (k ? marcas[k - 1] : 0)) / 1e6, sql[k].c_str());
        }
        cpuPiso.push_back(c.Segundos());
        cpuPisoServidor.push_back(c.SegundosServidor());
        BorrarPiso(ids, desplazamiento);
    }
    if (fallo) {
        std::fprintf(stderr, "the save failed\n");
        LiberarDataModule();
        test::DropCreatedSchemas();
        return 1;
    }

    const QMap<QString, int> a = PorTabla(chico.sentencias), b = PorTabla(grandes);
    const bool iguales = chico.sentencias.size() == grandes.size();
    std::printf("statements of the save: %lld for 20 lines, %lld for %d lines%s\n",
                static_cast<long long>(chico.sentencias.size()), static_cast<long long>(grandes.size()), lineas,
                iguales ? "" : " (NOT the same)");
    QStringList claves = a.keys() + b.keys();
    claves.removeDuplicates();
    claves.sort();
    for (const QString& k : std::as_const(claves))
        if (a.value(k) != b.value(k) || qEnvironmentVariableIsSet("TRV_BENCH_DETALLE"))
            std::printf("  %-50s %5d %5d\n", qPrintable(k), a.value(k), b.value(k));
    if (!grande.trazadas.isEmpty()) {
        ImprimirTraza(grande.trazadas);
        std::printf("  the counted save took %.2f ms in all\n", grande.ms);
    }
    const double m = Mediana(ms), mp = Mediana(msPiso);
    std::printf("save of %d lines: median %.1f ms; floor %.1f ms; save / floor %.2f\n", lineas, m, mp, m / mp);
    if (*std::min_element(cpu.begin(), cpu.end()) >= 0 && *std::min_element(cpuPiso.begin(), cpuPiso.end()) >= 0) {
        const double c = Mediana(cpu), cp = Mediana(cpuPiso);
        std::printf("  CPU (module + server)    floor %.3f s, save %.3f s, save / floor %.2f\n", cp, c, c / cp);
        std::printf("  CPU of the server alone  floor %.3f s, save %.3f s\n", Mediana(cpuPisoServidor),
                    Mediana(cpuServidor));
        std::vector<double> modulo;
        for (size_t i = 0; i < cpu.size(); ++i)
            modulo.push_back(cpu[i] - cpuServidor[i]);
        std::printf("  CPU of the module alone  save %.2f ms\n", Mediana(modulo) * 1e3);
    }
    LiberarDataModule();
    test::DropCreatedSchemas();
    return iguales ? 0 : 1;
}
