/*
 * Builds and runs the SQL that gives the connection its ten temporary tables for composing a
 * collection or payment. Column lists are kept as text, Crear wraps each in a full statement, and
 * SentenciasTablasTemporalesConformacion puts them in the same order as the names in
 * TablasTemporalesConformacion. That shared order is a contract: emptying a table finds its name
 * in one list and takes the statement at the same position in the other. Creating and emptying
 * both go through EjecutarComoScript, which turns a database error into one that tells the
 * statement's number.
 */
#include "treasury/TablasTemporalesConformacion.h"

#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"

#include <iterator>

namespace trv {

namespace {

// A table name with its column definitions. Both pointers refer to string literals that live as
// long as the program, so copying a Tabla owns and frees nothing.
struct Tabla {
    const char* nombre;
    // Goes between the parentheses that Crear writes: definitions separated by commas, with no
    // parenthesis of its own and no comma after the last one, which would make the SQL invalid.
    const char* columnas;
};

// Amounts are DECIMAL(20,9) NOT NULL DEFAULT 0 unless a table says
// otherwise.
#define TRV_IMPORTE " DECIMAL(20,9) NOT NULL DEFAULT 0"

// The first four tables, in the order of the first four names in TablasTemporalesConformacion;
// moving, adding or removing an entry here shifts the position of every later statement.
// TRV_IMPORTE has to stay a macro that expands to a string literal, because the compiler joins it
// to the neighbouring literals; a variable could not be joined that way. Its NOT NULL DEFAULT 0
// makes an amount left out of an INSERT read as 0, so sums and products over these columns don't
// turn into NULL.
const Tabla kTablas[] = {
    {"CobroConfEfectivo", "  CodDivisa CHAR(1),\n"
                          "  DivisaAbrev VARCHAR(10),\n"
                          "  DivisaNombre VARCHAR(20),\n"
                          "  EsCrypto BOOLEAN DEFAULT FALSE,\n"
                          "  CotDivisa" TRV_IMPORTE ",\n"
                          "  ImporteDiv" TRV_IMPORTE ",\n"
                          "  Importe" TRV_IMPORTE},
    {"CobroConfTrfBco", "  Id_Banco BIGINT DEFAULT NULL,\n"
                        "  CodigoBanco VARCHAR(10),\n"
                        "  FechaRecibido DATE,\n"
                        "  Id_PtoVta SMALLINT DEFAULT NULL,\n"
                        "  NroPtoVta VARCHAR(4),\n"
                        "  NroTrfBco VARCHAR(10),\n"
                        "  EsCrypto BOOLEAN DEFAULT FALSE,\n"
                        "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                        "  CotDivisa" TRV_IMPORTE ",\n"
                        "  ImporteDiv" TRV_IMPORTE ",\n"
                        "  Importe" TRV_IMPORTE},
    {"CobroConfCheques", "  Id_Cheque BIGINT DEFAULT NULL,\n"
                         "  FechaDeposito DATE,\n"
                         "  Id_EntidadBancaria BIGINT(20) DEFAULT NULL,\n"
                         "  Id_Banco BIGINT(20) DEFAULT NULL,\n"
                         "  CodigoBanco VARCHAR(10),\n"
                         "  Id_Chequera INT DEFAULT NULL,\n"
                         "  NroInterno VARCHAR(10),\n"
                         "  NroCheque VARCHAR(10),\n"
                         "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                         "  CotDivisa" TRV_IMPORTE ",\n"
                         "  Importe" TRV_IMPORTE ",\n"
                         "  ImporteDiv" TRV_IMPORTE ",\n"
                         "  Clase TINYINT UNSIGNED DEFAULT 1,\n"
                         "  ClaseNombre VARCHAR(20),\n"
                         "  EsPropio BOOLEAN DEFAULT FALSE,\n"
                         "  EsNoALaOrden BOOLEAN DEFAULT FALSE,\n"
                         "  EsElectronico BOOLEAN DEFAULT FALSE,\n"
                         "  FirmanteNombre VARCHAR(40),\n"
                         "  FirmanteCuit VARCHAR(20),\n"
                         "  ImagenFrente MEDIUMBLOB,\n"
                         "  ImagenDorso MEDIUMBLOB"},
    {"CobroConfTarjetas", "  FechaDeposito DATE,\n"
                          "  Clase TINYINT UNSIGNED DEFAULT 0,\n"
                          "  Id_Tarjeta BIGINT,\n"
                          "  CodigoTarjeta VARCHAR(10),\n"
                          "  Id_Banco_Emisor BIGINT,\n"
                          "  CodigoBanco_Emisor VARCHAR(10),\n"
                          "  NroTarjeta VARCHAR(20),\n"
                          "  FechaVenceTarj DATE,\n"
                          "  CodAutorizacion VARCHAR(10),\n"
                          "  CantCuotas TINYINT UNSIGNED,\n"
                          "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                          "  CotDivisa" TRV_IMPORTE ",\n"
                          "  ImporteDiv" TRV_IMPORTE ",\n"
                          "  InteresPorc" TRV_IMPORTE ",\n"
                          "  ImporteCuota" TRV_IMPORTE ",\n"
                          "  ImporteTotal" TRV_IMPORTE ",\n"
                          "  TitularNombre VARCHAR(40),\n"
                          "  TitularTipoDoc TINYINT UNSIGNED,\n"
                          "  TitularNroDoc VARCHAR(20),\n"
                          "  TitularImagen MEDIUMBLOB,\n"
                          "  Id_Banco_Acred BIGINT,\n"
                          "  CodigoBanco_Acred VARCHAR(10),\n"
                          "  Nro_Terminal_Posnet VARCHAR(10),\n"
                          "  NroCupon VARCHAR(10),\n"
                          "  NroLote VARCHAR(10)"},
};

// The VAT, income-tax and social-security withholdings share their columns.
const char* const kColumnasRetencion = "  Fecha DATE,\n"
                                       "  TipoComprobante TINYINT UNSIGNED,\n"
                                       "  TipoStr VARCHAR(5),\n"
                                       "  Id_PtoVta SMALLINT DEFAULT NULL,\n"
                                       "  NroPtoVta VARCHAR(4),\n"
                                       "  NroComprobante VARCHAR(10),\n"
                                       "  NroCompleto VARCHAR(20),\n"
                                       "  Id_Tributo TINYINT UNSIGNED DEFAULT NULL,\n"
                                       "  Id_GrupoAFIP TINYINT UNSIGNED DEFAULT NULL,\n"
                                       "  Id_AgentePercRet SMALLINT DEFAULT NULL,\n"
                                       "  EsInscripto BOOLEAN DEFAULT FALSE,\n"
                                       "  CodigoRegimen VARCHAR(20) DEFAULT NULL,\n"
                                       "  Concepto VARCHAR(50),\n"
                                       "  Id_TasaIVA TINYINT NOT NULL DEFAULT 5,\n"
                                       "  PorcAlicuotaIVA DECIMAL(20,9) NOT NULL DEFAULT 21.00,\n"
                                       "  ImporteOtrosTributos" TRV_IMPORTE ",\n"
                                       "  Porc DECIMAL(5,2) NOT NULL DEFAULT 0,\n"
                                       "  BaseImp" TRV_IMPORTE ",\n"
                                       "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                                       "  CotDivisa" TRV_IMPORTE ",\n"
                                       "  ImporteDiv" TRV_IMPORTE ",\n"
                                       "  Importe" TRV_IMPORTE;

// The tables with column lists of their own that come after the first withholdings. They are not
// contiguous in the final order: entry 0 goes before CobroConfRetSUSS and the entries from 1 on go
// after it, so SentenciasTablasTemporalesConformacion picks them by index and a new first entry
// would change which table lands in that place. In CobroConfRetIB the base, minimum and percentage
// accept NULL, while CotDivisa, ImporteDiv and Importe do not; code reading that table has to
// allow for both.
const Tabla kTablasFinales[] = {
    {"CobroConfRetIB", "  Fecha DATE,\n"
                       "  TipoComprobante TINYINT UNSIGNED,\n"
                       "  TipoStr VARCHAR(5),\n"
                       "  Id_PtoVta SMALLINT DEFAULT NULL,\n"
                       "  NroPtoVta VARCHAR(4),\n"
                       "  NroComprobante VARCHAR(10),\n"
                       "  Id_Tributo TINYINT UNSIGNED DEFAULT NULL,\n"
                       "  Id_GrupoAFIP TINYINT UNSIGNED DEFAULT NULL,\n"
                       "  Id_AgentePercRet SMALLINT DEFAULT NULL,\n"
                       "  Id_Provincia SMALLINT NULL DEFAULT 1,\n"
                       "  Provincia VARCHAR(40) NULL,\n"
                       "  Id_TasaIVA TINYINT UNSIGNED NULL DEFAULT 5,\n"
                       "  PorcAlicuotaIVA DECIMAL(20,9) NULL DEFAULT 21.00,\n"
                       "  ImporteOtrosTributos DECIMAL(20,9) NULL DEFAULT 0,\n"
                       "  Porc DECIMAL(5,2) NULL DEFAULT 0,\n"
                       "  BaseImp DECIMAL(20,9) NULL DEFAULT 0,\n"
                       "  Minimo DECIMAL(20,9) NULL DEFAULT 0,\n"
                       "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                       "  CotDivisa" TRV_IMPORTE ",\n"
                       "  ImporteDiv" TRV_IMPORTE ",\n"
                       "  Importe" TRV_IMPORTE},
    {"CobroConfRetOtraRet", "  Fecha DATE,\n"
                            "  TipoComprobante TINYINT UNSIGNED DEFAULT 120,\n"
                            "  TipoStr VARCHAR(5),\n"
                            "  Id_PtoVta SMALLINT,\n"
                            "  Id_Sucursal BIGINT,\n"
                            "  Id_GrupoAFIP TINYINT UNSIGNED DEFAULT 4,\n"
                            "  NroPtoVta VARCHAR(4),\n"
                            "  NroComprobante VARCHAR(10),\n"
                            "  Concepto VARCHAR(60),\n"
                            "  Porc DECIMAL(5,2) DEFAULT 0,\n"
                            "  BaseImp" TRV_IMPORTE ",\n"
                            "  CodDivisa CHAR(1) DEFAULT 'P',\n"
                            "  CotDivisa" TRV_IMPORTE ",\n"
                            "  ImporteDiv" TRV_IMPORTE ",\n"
                            "  Importe" TRV_IMPORTE},
    {"CobroConfNotasCredito", "  Fecha DATE,\n"
                              "  IdCompNC BIGINT DEFAULT NULL,\n"
                              "  NombreCompletoComp VARCHAR(120) DEFAULT NULL,\n"
                              "  Divisa CHAR(1) DEFAULT 'P',\n"
                              "  CotDivisa" TRV_IMPORTE ",\n"
                              "  Importe" TRV_IMPORTE},
};

#undef TRV_IMPORTE

// One statement a table: a temporary table of that name left by an earlier
// composition of the connection is replaced (a permanent one is never
// touched).
QString Crear(const QString& nombre, const QString& columnas)
{
    // The text up to and including the space before the name is also spelled out in
    // VaciarTablaTemporalConformacion, which cuts it off to build its own variant. Change the
    // wording here and there together; otherwise that function rejects every table. The charset
    // and collation are set explicitly, so they don't depend on the database's defaults.
    return QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE ") + nombre + QStringLiteral(" (\n") + columnas +
           QStringLiteral("\n) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci");
}

} // namespace

// Serves both as the list of accepted names and as the index into the statements: position 6,
// CobroConfRetIB, must be the table that statement 6 creates. Adding a table means adding it at
// the same position in both functions.
const QStringList& TablasTemporalesConformacion()
{
    // Built once, on the first call, and shared afterwards; callers get a reference that stays
    // valid for the rest of the program.
    static const QStringList l{QStringLiteral("CobroConfEfectivo"),   QStringLiteral("CobroConfTrfBco"),
                               QStringLiteral("CobroConfCheques"),    QStringLiteral("CobroConfTarjetas"),
                               QStringLiteral("CobroConfRetIva"),     QStringLiteral("CobroConfRetGan"),
                               QStringLiteral("CobroConfRetIB"),      QStringLiteral("CobroConfRetSUSS"),
                               QStringLiteral("CobroConfRetOtraRet"), QStringLiteral("CobroConfNotasCredito")};
    return l;
}

// Builds the ten statements anew on each call without touching the database. They come out as four
// from kTablas (positions 0 to 3), CobroConfRetIva and CobroConfRetGan (4 and 5), CobroConfRetIB
// (6), CobroConfRetSUSS (7), then CobroConfRetOtraRet and CobroConfNotasCredito (8 and 9).
QStringList SentenciasTablasTemporalesConformacion()
{
    QStringList s;
    for (const Tabla& t : kTablas)
        s << Crear(QLatin1String(t.nombre), QLatin1String(t.columnas));
    // These two have no Tabla entry because they share kColumnasRetencion; a column added to that
    // text appears in both of them and in CobroConfRetSUSS.
    for (const char* n : {"CobroConfRetIva", "CobroConfRetGan"})
        s << Crear(QLatin1String(n), QLatin1String(kColumnasRetencion));
    // Entry 0 is taken out by hand so that CobroConfRetIB keeps its place between the income-tax
    // and the social-security tables, as in the list of names.
    s << Crear(QLatin1String(kTablasFinales[0].nombre), QLatin1String(kTablasFinales[0].columnas));
    s << Crear(QStringLiteral("CobroConfRetSUSS"), QLatin1String(kColumnasRetencion));
    // Starts at 1 because entry 0 has already been added; starting at 0 would create
    // CobroConfRetIB twice and push the last two tables one position away from their names.
    for (std::size_t i = 1; i < std::size(kTablasFinales); ++i)
        s << Crear(QLatin1String(kTablasFinales[i].nombre), QLatin1String(kTablasFinales[i].columnas));
    return s;
}

namespace {

// Runs the statements in order, as a script sent in one round trip: a
// database error names the statement it stopped at.
void EjecutarComoScript(const QStringList& sentencias)
{
    // Stays -1 unless queryLote reports which statement failed, and so separates an error tied to
    // a statement from one that is not.
    int fallida = -1;
    try {
        Conexion().queryLote(sentencias, &fallida);
    } catch (const DbError& e) {
        // With no statement to name, the original DbError goes on unchanged instead of being given
        // a made-up position.
        if (fallida < 0)
            throw;
        // The index counts from 0 and the message from 1: a failure at index 6 of the full set is
        // reported as statement 7 of 10. When one table is being emptied the total is 2, so 1
        // means the creation and 2 the DELETE.
        throw ScriptSQLError(e, fallida + 1, int(sentencias.size()));
    }
}

} // namespace

// Replaces all ten tables, so rows held from a composition still in progress on this connection
// are lost. To clear a single kind and keep the others, use VaciarTablaTemporalConformacion.
void CrearTablasTemporalesConformacion() { EjecutarComoScript(SentenciasTablasTemporalesConformacion()); }

// Sends two statements: one that creates the table if the connection lacks it, then a DELETE of
// all its rows. For CobroConfRetIB the name is found at position 6, statement 6 is taken, and its
// opening words are changed to the IF NOT EXISTS form.
void VaciarTablaTemporalConformacion(const QString& Tabla)
{
    // The match is exact, including case. Only a name from the list gets past this check, which
    // matters because the name is later joined to the DELETE as plain text.
    const int i = int(TablasTemporalesConformacion().indexOf(Tabla));
    if (i < 0)
        throw AppError(QStringLiteral("Tabla temporal desconocida: ") + Tabla);
    // The script's own statement, made conditional: a temporary table of
    // that name on this connection can only have been made by it, so it has
    // these very columns. Making or dropping a temporary table makes the
    // server parse again every stored routine the session calls next (about
    // a millisecond in a sale's payment); emptying one does not.
    QString crear = SentenciasTablasTemporalesConformacion()[i];
    // Must equal the opening of Crear's statement character for character, final space included,
    // so that what remains after the cut begins with the table name.
    const QString reemplazar = QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE ");
    // Stops when the statement doesn't open as expected; cutting a fixed number of characters from
    // different text would send broken SQL to the server.
    if (!crear.startsWith(reemplazar))
        throw AppError(QStringLiteral("Tabla temporal desconocida: ") + Tabla);
    crear = QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + crear.mid(reemplazar.size());
    // The order matters. A temporary table hides a permanent one of the same name, so once the
    // first statement has run, the DELETE reaches the temporary table; run alone on a connection
    // without one, it would empty a permanent table of that name.
    EjecutarComoScript({crear, QStringLiteral("DELETE FROM ") + Tabla});
}

} // namespace trv
