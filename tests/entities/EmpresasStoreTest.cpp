// The company store against the real database: the demo company's customers
// and suppliers (db/demo/200-empresas.sql) in a fresh schema per process.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// The ids, codes and amounts expected below are those of these scripts, so a change to a demo row
// can break a test here.
const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql")};

// Returns the raw value so that a test can tell NULL from 0 or an empty text. The trv:: is needed:
// inside this function a plain Valor would name the function itself and not the template.
QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }

} // namespace

// One schema serves the whole suite, while the connection and the active user are set up anew for
// each test. The fixture puts back no rows a test changes or inserts, yet the expected counts and
// code lists assume the seeded ones: a test that inserts companies would upset them if it ran
// earlier in the same process.
class EmpresasStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("emp"), false, kSeeds); }
    void SetUp() override
    {
        // The active user is a global that the company filters depend on, so it is emptied before
        // and after each test. A restriction left behind would hide companies from the next one.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        LiberarDataModule();
    }
    // The active user (read again by every filter) sees only the active
    // company: rperez, restricted here to it.
    static void SoloEmpresaActiva()
    {
        // Setting the field in memory would not be enough, since the filter takes the restriction
        // from the user's row. This needs an open connection, so call it after ConnectModule.
        DtMod->exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXEntActiva = 1 WHERE Id_Usuario = 3"));
        UsuarioActivo.IdUsuario = 3;
    }
    // mlopez: restricted to the active company and branch and to her seller
    // company, 15.
    static void SoloSusClientes() { UsuarioActivo.IdUsuario = 2; }

    static QString schema;
    // Built anew with each test, so its list of messages starts empty.
    ScriptedSeam seam;
};
QString EmpresasStore::schema;

TEST_F(EmpresasStore, LoadsACompanyByIdWithEveryKindOfField)
{
    TREmpresa e;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 1, e));
    EXPECT_EQ(e.IdEmpresa, 1);
    EXPECT_EQ(e.IdEntidad, 1);
    EXPECT_EQ(e.Codigo.str(), QStringLiteral("1"));
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
    EXPECT_EQ(e.Localidad.str(), QStringLiteral("Córdoba"));
    EXPECT_EQ(e.CUIT.str(), QStringLiteral("30-70845612-4"));
    EXPECT_EQ(e.TipoDocumento, 80);
    EXPECT_EQ(e.CodCondIVA, 2);
    EXPECT_EQ(e.Clase, 'C');
    EXPECT_EQ(e.Divisa, 'P');
    EXPECT_TRUE(e.CuentaCC);
    EXPECT_EQ(e.Id_Vendedor, 15);
    EXPECT_DOUBLE_EQ(e.PorcComisionVenta, 3);
    EXPECT_DOUBLE_EQ(e.PorcComisionVendedor, 3);
    EXPECT_DOUBLE_EQ(e.LimiteCtaCte, 1500000);
    EXPECT_EQ(e.LimiteDiasCompImpagos, 60);
    EXPECT_EQ(e.FechaCreacion, EncodeDate(2016, 4, 11));
    EXPECT_EQ(e.FechaUltimaOper, EncodeDate(2026, 11, 27));
    EXPECT_EQ(e.IdPais, 200);
    EXPECT_EQ(e.Estado, 20);
    EXPECT_EQ(e.Interes, 0);
    EXPECT_EQ(GetCodNom(e), QStringLiteral("1 - CONSTRUCTORA MEDITERRANEA S.R.L."));

    // Columns wider than their fields arrive cut to the field.
    DtMod->exec(QStringLiteral("UPDATE Empresas SET EMail = '%1', CodPostal = 'X5800ABC12' WHERE Id_Empresa = 2")
                    .arg(QString(100, QLatin1Char('m'))));
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 2, e));
    // Of the 100 letters 80 remain, and of the ten characters of the postal code the first eight.
    EXPECT_EQ(e.EMail.str(), QString(80, QLatin1Char('m')));
    EXPECT_EQ(e.CodPostal.str(), QStringLiteral("X5800ABC"));
}

// The guarantor's interest is loaded with the rest of the row, so a company
// read and written back keeps it instead of saving 0 over it.
TEST_F(EmpresasStore, TheGuarantorsInterestIsLoadedAndSurvivesAWriteBack)
{
    DtMod->exec(QStringLiteral("UPDATE Empresas SET Interes = 2.5 WHERE Id_Empresa = 3"));
    TREmpresa e;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 3, e));
    EXPECT_DOUBLE_EQ(e.Interes, 2.5);
    // Codes are unique, so the copy needs one of its own before it can be inserted.
    e.Codigo = "9301";
    ASSERT_TRUE(InsertREmpresa(e));
    EXPECT_NE(e.IdEmpresa, 3);
    // The insert gives the record the new row's id, and the interest must still be there
    // afterwards.
    EXPECT_DOUBLE_EQ(e.Interes, 2.5);
    // Read straight from the column, so the check does not rest on the code that loads the record.
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT Interes FROM Empresas WHERE Id_Empresa = %1").arg(e.IdEmpresa)).toDouble(), 2.5);
}

TEST_F(EmpresasStore, IdZeroFindsNothingAndLeavesTheRecordCleared)
{
    TREmpresa e;
    // Leftover values, so that a lookup that merely returned false without clearing the record
    // would be noticed.
    e.IdEmpresa = 99;
    e.Nombre = "RESTO";
    EXPECT_FALSE(GetREmpresa(EmpOrdXId, 0, e));
    EXPECT_EQ(e, TREmpresa{});
    // The first lookup emptied the record, so it is filled again for the second, which fails on an
    // unknown code instead of a zero id.
    e.Nombre = "RESTO";
    EXPECT_FALSE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("no existe"), e));
    EXPECT_EQ(e, TREmpresa{});
}

TEST_F(EmpresasStore, DeletedCompanyIsFoundByIdOnly)
{
    TREmpresa e;
    // Loading by id does not look at the state, so documents of a deleted company can still show
    // it. State 22 is what the other keys pass over.
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 8, e));
    EXPECT_EQ(e.Estado, 22);
    const struct {
        TEmpresasOrdenadasX key;
        QString value;
    } cases[] = {
        {EmpOrdXCodigo, QStringLiteral("8")},
        {EmpOrdXNombre, QStringLiteral("MONTAJES INDUSTRIALES DEL NORTE S.A.")},
        {EmpOrdXNroCuit, QStringLiteral("30714563218")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GetREmpresa(c.key, c.value, e)) << c.value.toStdString();
        // On the first pass the record still holds company 8 from the load by id, so a zero here
        // proves that the failed lookup cleared it.
        EXPECT_EQ(e.IdEmpresa, 0);
    }
    // The same keys find a live company.
    EXPECT_TRUE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("9"), e));
    EXPECT_EQ(e.IdEmpresa, 9);
    EXPECT_TRUE(GetREmpresa(EmpOrdXNombre, QStringLiteral("PEREYRA MARIA LAURA"), e));
    EXPECT_EQ(e.IdEmpresa, 3);
}

TEST_F(EmpresasStore, DocumentNumberIsComparedWithoutHyphensWithinTheUserFilter)
{
    SoloEmpresaActiva();
    TREmpresa e;
    // Stored "30-70845612-4" in company 1 and "30708456124" in company 2.
    ASSERT_TRUE(GetREmpresa(EmpOrdXNroCuit, QStringLiteral("30708456124"), e));
    EXPECT_EQ(e.IdEmpresa, 1);
    // Only the stored number loses its hyphens, not the one given: a caller has to pass digits
    // alone. ExisteEmpresaXCuit, further down, cleans its argument itself.
    EXPECT_FALSE(GetREmpresa(EmpOrdXNroCuit, QStringLiteral("30-70845612-4"), e));

    // The same number exists in both businesses. With company 2 active the restricted user gets
    // its own row, 23, and no longer company 1.
    ConnectModule(schema, 2, 3);
    SoloEmpresaActiva();
    ASSERT_TRUE(GetREmpresa(EmpOrdXNroCuit, QStringLiteral("30708456124"), e));
    EXPECT_EQ(e.IdEmpresa, 23);

    // Typed either way, the duplicate test finds the company of the user's
    // company only.
    for (const QString& cuit :
         {QStringLiteral("30-70845612-4"), QStringLiteral("30708456124"), QStringLiteral("30 70845612 4")}) {
        EXPECT_TRUE(ExisteEmpresaXCuit(cuit, SetOfClasesEmpresas{}, false)) << cuit.toStdString();
    }
    // This number belongs to a company of the first business, so it counts as free here and as
    // taken once the connection returns to 1.
    EXPECT_FALSE(ExisteEmpresaXCuit(QStringLiteral("30-71589632-6"), SetOfClasesEmpresas{}, false));
    ConnectModule(schema, 1, 1);
    SoloEmpresaActiva();
    EXPECT_TRUE(ExisteEmpresaXCuit(QStringLiteral("30-71589632-6"), SetOfClasesEmpresas{}, false));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(EmpresasStore, DocumentNumberTestHonoursClassesDeletionAndMessage)
{
    SoloEmpresaActiva();
    // An empty number is never a duplicate; otherwise companies without a document would block one
    // another. No message appears although it was asked for.
    EXPECT_FALSE(ExisteEmpresaXCuit(QString(), SetOfClasesEmpresas{}, true));
    EXPECT_TRUE(ExisteEmpresaXCuit(QStringLiteral("30-50012345-8"), SetOfByte({'P'}), false));
    // The holder found one line above has class P, so a search among C and V misses it. An empty
    // set, as in the other calls, does not limit the class.
    EXPECT_FALSE(ExisteEmpresaXCuit(QStringLiteral("30-50012345-8"), SetOfByte({'C', 'V'}), false));
    // The deleted company's number is free.
    EXPECT_FALSE(ExisteEmpresaXCuit(QStringLiteral("30-71456321-8"), SetOfClasesEmpresas{}, true));
    // Two of the calls above asked for the message, but it is shown only when a duplicate is
    // found.
    EXPECT_TRUE(seam.messages().isEmpty());

    EXPECT_TRUE(ExisteEmpresaXCuit(QStringLiteral("20301234563"), SetOfClasesEmpresas{}, true));
    ASSERT_EQ(seam.messages().size(), 1);
    // The message names the holder by code and name, so the user can look it up.
    EXPECT_EQ(seam.lastMessage(),
              QStringLiteral("La Empresa 9 - RODRIGUEZ CARLOS ALBERTO\nya posee ese número de documento."));
}

TEST_F(EmpresasStore, UserFilterLimitsBySellerAndCompany)
{
    TREmpresa e;
    // Without restrictions every company of the schema is visible.
    EXPECT_TRUE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("100"), e));
    EXPECT_EQ(e.IdEmpresa, 25);

    SoloSusClientes();
    EXPECT_TRUE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("1"), e));
    EXPECT_EQ(e.IdEmpresa, 1);
    EXPECT_FALSE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("4"), e)); // seller 18's customer
    // Loading by id ignores the filter.
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, 4, e));

    // Emptied before the next user is set, so that nothing of the seller's restriction carries
    // over into the second half.
    VaciarRUsuarios(UsuarioActivo);
    SoloEmpresaActiva();
    // The same code was found at the start of the test without a restriction: company 25 belongs
    // to another business.
    EXPECT_FALSE(GetREmpresa(EmpOrdXCodigo, QStringLiteral("100"), e));
    // Without a key the value is ignored and any company the filter lets through will do, so only
    // its business is checked.
    EXPECT_TRUE(GetREmpresa(EmpOrdXSinOrden, QVariant(), e));
    EXPECT_EQ(e.IdEntidad, 1);
}

TEST_F(EmpresasStore, InsertReturnsTheNewRowWithItsConversions)
{
    // Highest id before the insert, to prove that the record returns with the id of a new row.
    const qint64 ultimo = Valor(QStringLiteral("SELECT MAX(Id_Empresa) FROM Empresas")).toLongLong();
    TREmpresa e;
    e.IdEntidad = 1;
    e.IdSucursal = 1;
    e.Codigo = "  777 ";
    e.Nombre = "D'ALESSANDRO HNOS S.R.L.";
    e.Direccion = "Av. Maipú 120 \\ local 3";
    e.CodCondIVA = 2;
    e.TipoDocumento = 80;
    e.CUIT = "30-71123456-6";
    e.Clase = 'P';
    e.Divisa = 0; // empty: stored NULL
    e.Lista = 0;  // stored NULL
    e.IdPais = 0; // becomes the home country
    e.CuentaCC = true;
    // Amounts are cut after nine decimals, not rounded: this one is stored as 1234.567890123. The
    // next one shows the difference, because rounding -2.0000000009 would give -2.000000001, while
    // the column holds -2.
    e.LimiteCtaCte = 1234.56789012345;
    e.Recargo = -2.0000000009;
    e.PorcComisionVenta = 0;
    // The 0.75 is a time of day, 18:00; only the date is kept.
    e.FechaCreacion = EncodeDate(2026, 12, 14) + 0.75;
    e.Estado = 20;
    ASSERT_TRUE(InsertREmpresa(e));
    EXPECT_GT(e.IdEmpresa, ultimo);
    EXPECT_EQ(e.IdEmpresa, Valor(QStringLiteral("SELECT MAX(Id_Empresa) FROM Empresas")).toLongLong());
    EXPECT_EQ(e.IdPais, 200);
    EXPECT_EQ(e.Codigo.str(), QStringLiteral("777"));
    // An apostrophe is stored as an acute accent, and a backslash, as the address shows below, as
    // a slash. Text searched or compared later has to allow for it.
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("D´ALESSANDRO HNOS S.R.L."));
    // The record shows P although the column holds NULL: the default is applied on loading, not on
    // saving.
    EXPECT_EQ(e.Divisa, 'P');
    EXPECT_EQ(e.Clase, 'P');
    EXPECT_TRUE(e.CuentaCC);
    EXPECT_EQ(e.FechaCreacion, EncodeDate(2026, 12, 14));

    // Reads the columns themselves, since the record already shows converted values. The two
    // amounts are cast to text so that the stored digits are compared and not a rounded double.
    QSqlQuery q = DtMod->query(
        QStringLiteral("SELECT Id_Pais, Lista, Divisa, CuentaCC, CAST(LimiteCtaCte AS CHAR), CAST(Recargo AS CHAR), "
                       "PorcComisionVenta, Id_Vendedor, FechaUltimaOper, Direccion FROM Empresas WHERE Id_Empresa = %1")
            .arg(e.IdEmpresa));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 200);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1234.567890123"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("-2"));
    EXPECT_EQ(q.value(6).toDouble(), 0.0);
    EXPECT_FALSE(q.value(6).isNull()); // a real 0 is stored as 0, not NULL
    // The seller was never set: its 0 means none and is stored as NULL, unlike the commission's 0
    // above.
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("Av. Maipú 120 / local 3"));
}

TEST_F(EmpresasStore, EmptyClassLoadsAsABlank)
{
    TREmpresa e;
    e.IdEntidad = 1;
    e.Codigo = "778";
    e.Nombre = "SIN CLASE";
    e.Estado = 20;
    ASSERT_TRUE(InsertREmpresa(e));
    // The class was left unset and is stored as NULL, but it loads as a space and not as character
    // 0. Code that tests for a missing class must expect the space.
    EXPECT_EQ(e.Clase, ' ');
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Clase FROM Empresas WHERE Id_Empresa = %1").arg(e.IdEmpresa)).isNull());
}

TEST_F(EmpresasStore, FailedInsertLeavesNoTableLocked)
{
    // Lists the tables of this schema that are in use, so a row in the answer means a lock is
    // still held.
    const QString abiertas = QStringLiteral("SHOW OPEN TABLES FROM `%1` WHERE In_use > 0").arg(schema);
    // The check sees a lock when there is one.
    DtMod->exec(QStringLiteral("LOCK TABLES Empresas WRITE"));
    EXPECT_TRUE(DtMod->query(abiertas).next());
    DtMod->exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_FALSE(DtMod->query(abiertas).next());

    const qint64 antes = Valor(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toLongLong();
    TREmpresa e;
    e.IdEntidad = 1;
    e.Codigo = "1"; // taken: the insert fails on the unique code
    e.Nombre = "DUPLICADA";
    e.Estado = 20;
    // The error must reach the caller, but only after the tables are unlocked; the next check
    // would otherwise find a lock.
    EXPECT_THROW(InsertREmpresa(e), DbError);
    EXPECT_FALSE(DtMod->query(abiertas).next());
    // The connection reaches tables outside the lock again.
    EXPECT_NO_THROW(DtMod->query(QStringLiteral("SELECT COUNT(*) FROM Sucursales")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toLongLong(), antes);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

TEST_F(EmpresasStore, NavigationByCodeFollowsCodeOrderAndStopsAtTheEnds)
{
    // Without the restriction the walk would also pass through companies of other businesses, such
    // as code 100.
    SoloEmpresaActiva();
    // A value no lookup returns, so that the 1 below can only come from the call.
    qint32 id = -1;
    ASSERT_TRUE(GetFirstIdEmpresaXCod(id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(GetLastIdEmpresaXCod(id));
    EXPECT_EQ(id, 22); // code 930

    // Walk forward: numeric codes in value order, the deleted code 8 skipped.
    QStringList codigos{GetCodigoEmpresa(1)};
    QString cod = codigos.first();
    // Each id found is turned into its code, which is the starting point of the next step. The
    // walk ends when the call returns false, and it then leaves 0 in id.
    while (GetNextIdEmpresaXCod(cod, id)) {
        cod = GetCodigoEmpresa(id);
        codigos << cod;
    }
    EXPECT_EQ(id, 0);
    EXPECT_EQ(codigos.join(QLatin1Char(',')),
              QStringLiteral("1,2,3,4,5,6,7,9,10,11,500,501,502,503,504,505,900,901,902,910,920,930"));

    EXPECT_FALSE(GetPriorIdEmpresaXCod(QStringLiteral("1"), id));
    EXPECT_EQ(id, 0);
    // Shows the order by value: as text, "10" would come right after "1", and the company before
    // it would be 1 instead of 9.
    ASSERT_TRUE(GetPriorIdEmpresaXCod(QStringLiteral("10"), id));
    EXPECT_EQ(GetCodigoEmpresa(id), QStringLiteral("9"));
    ASSERT_TRUE(GetNextIdEmpresaXCod(QStringLiteral("7"), id));
    EXPECT_EQ(id, 9);
    // An empty code stands before all others, so the next one is the first company.
    ASSERT_TRUE(GetNextIdEmpresaXCod(QString(), id));
    EXPECT_EQ(id, 1);

    ASSERT_TRUE(GetIdEmpresaXCod(QStringLiteral("500"), id));
    EXPECT_EQ(id, 12);
    EXPECT_FALSE(GetIdEmpresaXCod(QStringLiteral("8"), id));
    // The quotes are part of the code searched for. If they ended the text in the query, the
    // condition '1'='1' would be true for any row and a company would be found.
    EXPECT_FALSE(GetIdEmpresaXCod(QStringLiteral("1') OR ('1'='1"), id));
    EXPECT_EQ(id, 0);
}

TEST_F(EmpresasStore, SingleValuesById)
{
    EXPECT_EQ(GetCodigoEmpresa(12), QStringLiteral("500"));
    // Id 0 stands for no company. The getters answer it with an empty text, 0 or false, so callers
    // need not test for it first.
    EXPECT_EQ(GetCodigoEmpresa(0), QString());
    EXPECT_EQ(GetNombreEmpresa(21), QStringLiteral("TRANSPORTE SIERRAS CHICAS S.R.L."));
    EXPECT_EQ(GetNombreEmpresa(999), QString());
    EXPECT_EQ(GetCodigoYNombreEmpresa(3), QStringLiteral("3-PEREYRA MARIA LAURA"));
    EXPECT_EQ(GetCodigoYNombreEmpresa(0), QString());
    EXPECT_EQ(GetCodigoYNombreEmpresa(999), QString());
    EXPECT_EQ(GetDivisaDeEmpresa(1), 'P');
    // The currency has no empty answer: without a company, or with an empty column as in company
    // 13 below, it is P.
    EXPECT_EQ(GetDivisaDeEmpresa(0), 'P');
    DtMod->exec(QStringLiteral("UPDATE Empresas SET Divisa = 'D' WHERE Id_Empresa = 14"));
    DtMod->exec(QStringLiteral("UPDATE Empresas SET Divisa = '' WHERE Id_Empresa = 13"));
    EXPECT_EQ(GetDivisaDeEmpresa(14), 'D');
    EXPECT_EQ(GetDivisaDeEmpresa(13), 'P');
    EXPECT_EQ(GetTipoDocEmpresa(4), 96);
    EXPECT_EQ(GetTipoDocEmpresa(0), 0);
    EXPECT_TRUE(EmpresaTieneCtaCte(1));
    EXPECT_FALSE(EmpresaTieneCtaCte(4));
    EXPECT_FALSE(EmpresaTieneCtaCte(0));
    EXPECT_DOUBLE_EQ(GetPorcComisionCobrador(20), 1.5);
    EXPECT_DOUBLE_EQ(GetPorcComisionCobrador(2), 0);
    EXPECT_TRUE(EmpresaRecibeComprobantesMiPyMEs(10));
    EXPECT_FALSE(EmpresaRecibeComprobantesMiPyMEs(2));
    EXPECT_FALSE(EmpresaRecibeComprobantesMiPyMEs(0));
    EXPECT_TRUE(EmpresaTieneMensajes(6));
    EXPECT_FALSE(EmpresaTieneMensajes(1)); // its only message is deleted
}

TEST_F(EmpresasStore, BlockedAndSupervisedStates)
{
    // The second argument decides whether the user is told. The answer is the same either way, but
    // this call leaves no message.
    EXPECT_TRUE(EsEmpresaBloqueada(6, false));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_TRUE(EsEmpresaBloqueada(6, true));
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("Empresa bloqueada para realizar cualquier tipo de Operación")});
    EXPECT_FALSE(EsEmpresaBloqueada(7, true));
    EXPECT_FALSE(EsEmpresaBloqueada(0, true));
    // Still the one message from company 6: asking with the message on says nothing when the
    // company is not blocked.
    EXPECT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(EsEmpresaSupervisada(7));
    EXPECT_FALSE(EsEmpresaSupervisada(6));
    EXPECT_FALSE(EsEmpresaSupervisada(0));

    // State 45 blocks the company and 20 frees it again, which shows that the test reads the row
    // each time.
    SetEmpresaEstado(2, 45);
    EXPECT_TRUE(EsEmpresaBloqueada(2, false));
    SetEmpresaEstado(2, 20);
    EXPECT_FALSE(EsEmpresaBloqueada(2, false));
    // Id 0 must change no row. The one company in state 22 is still the deleted 8.
    SetEmpresaEstado(0, 22);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE Estado = 22")).toInt(), 1);
}

TEST_F(EmpresasStore, DatesOfChangeAndOfLastOperation)
{
    // A NULL column gives an invalid QDate, which is how a company without operations is
    // recognised.
    const auto ultOp = [](int id) {
        return Valor(QStringLiteral("SELECT FechaUltimaOper FROM Empresas WHERE Id_Empresa = %1").arg(id)).toDate();
    };
    // The date only moves forward: an older operation entered late must not replace the latest
    // one.
    ActualizarFechaUltOpEmpresa(1, EncodeDate(2026, 1, 2)); // older than 2026-11-27
    EXPECT_EQ(ultOp(1), QDate(2026, 11, 27));
    ActualizarFechaUltOpEmpresa(1, EncodeDate(2026, 12, 3) + 0.5);
    EXPECT_EQ(ultOp(1), QDate(2026, 12, 3));
    EXPECT_FALSE(ultOp(18).isValid());
    // With no earlier date to compare, even one from 2001 is taken. A plain comparison with NULL
    // would never be true in SQL and the column would stay empty.
    ActualizarFechaUltOpEmpresa(18, EncodeDate(2001, 5, 6));
    EXPECT_EQ(ultOp(18), QDate(2001, 5, 6));

    SetEmpresaFechaCambioDatos(2, EncodeDate(2026, 12, 1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FechaCambioDatos FROM Empresas WHERE Id_Empresa = 2")).toDate(),
              QDate(2026, 12, 1));
    // A zero date clears the column to NULL instead of storing day zero.
    SetEmpresaFechaCambioDatos(2, 0);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FechaCambioDatos FROM Empresas WHERE Id_Empresa = 2")).isNull());
}

TEST_F(EmpresasStore, CountsTheActiveCompanysLiveCompanies)
{
    // The same 22 companies that the walk by code visits; the deleted code 8 is not counted.
    EXPECT_EQ(GetCantidadEmpresas(), 22);
    ConnectModule(schema, 2, 3);
    EXPECT_EQ(GetCantidadEmpresas(), 3);
}

TEST_F(EmpresasStore, WithoutTheDataModuleNothingIsTouched)
{
    // The pointer is kept and put back before any check runs, so the teardown finds the module
    // again. The results wait in local variables until then.
    TDtModEmpresas* dm = DtModEmpresas;
    DtModEmpresas = nullptr;
    TREmpresa e;
    e.Nombre = "QUEDA";
    TREmpPercRet p;
    p.Percepcion = 7;
    qint32 id = 5;
    const bool cargo = GetREmpresa(EmpOrdXId, 1, e);
    const bool tasas = GetREmpPercRet(10, 2, 2, p);
    const bool primero = GetFirstIdEmpresaXCod(id);
    DtModEmpresas = dm;
    EXPECT_FALSE(cargo);
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("QUEDA"));
    EXPECT_FALSE(tasas);
    EXPECT_EQ(p.Percepcion, 7);
    EXPECT_FALSE(primero);
    // Unlike the two records, which keep what they held, the id is set to 0 even without the
    // module. A caller that ignores the result does not go on with the old 5.
    EXPECT_EQ(id, 0);
}
