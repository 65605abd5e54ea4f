/*
 * Checks a store of keys and typed values kept in a JSON file under the user's configuration
 * folder, and the program settings read and written through it. Registry objects share the file,
 * so what one writes another reads, and many checks write through one and read through a second.
 * Every test gets its own program folder and so begins without a store. Whole trees are compared
 * as lists of lines made by Dump. The last tests also connect to a company schema, because those
 * settings depend on the active company and branch.
 */
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/Scrambler.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Registry.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sys/stat.h>

using namespace trv;
using namespace trv::test;

namespace {

// Ends in a backslash, so subkeys are appended directly; OpenKey accepts the trailing separator.
const QString kProducto = QStringLiteral("Software\\Tarvelon\\Ordavia TRV\\");

// Every value under a key, as "path|name|type|data" lines, paths relative to it.
QStringList Dump(const QString& key, const QString& relative = QString())
{
    QStringList out;
    // Each level of the recursion opens its own object, because OpenKey moves the current key of
    // the object it is called on.
    Registry reg;
    // Opened without creating: a key that does not exist gives an empty list and is not brought
    // into being by looking at it.
    if (!reg.OpenKey(key, false))
        return out;
    for (const QString& v : reg.GetValueNames()) {
        QString data;
        // The type is asked first because reading a value as the wrong type throws.
        switch (reg.GetDataType(v)) {
        case RegDataType::Integer: data = QStringLiteral("int:") + QString::number(reg.ReadInteger(v)); break;
        case RegDataType::Binary:
            data = QStringLiteral("bin:") + QString::fromLatin1(reg.ReadBinaryData(v).toHex());
            break;
        case RegDataType::ExpandString: data = QStringLiteral("exp:") + reg.ReadString(v); break;
        default: data = QStringLiteral("str:") + reg.ReadString(v); break;
        }
        out << relative + QLatin1Char('|') + v + QLatin1Char('|') + data;
    }
    for (const QString& k : reg.GetKeyNames()) {
        const QString sub = relative.isEmpty() ? k : relative + QLatin1Char('\\') + k;
        // A subkey gets a line of its own before its contents, so that a key without values still
        // shows. Below Software\Viejo, for example, "Ent_1\Suc_2|" is followed by
        // "Ent_1\Suc_2|DefaultIdPtoVta|int:4".
        out << sub + QStringLiteral("|") << Dump(key + QLatin1Char('\\') + k, sub);
    }
    return out;
}

} // namespace

class RegistryTest : public ::testing::Test {
protected:
    // Made anew for each test, which is why no test finds values left by another.
    TempProgramFolder program;
};

TEST_F(RegistryTest, StoreLivesInTheUsersConfigurationFolder)
{
    EXPECT_EQ(UserRegistryFile(), program.config() + QStringLiteral("/trv/registro.json"));
    Registry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\X"), false));
    EXPECT_FALSE(QFile::exists(UserRegistryFile())); // opening without create writes nothing
    // With no key open the readers answer 0, empty or false, while a write throws, so that a value
    // cannot be lost unnoticed.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("V")), 0);
    EXPECT_EQ(reg.ReadString(QStringLiteral("V")), QString());
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("V")));
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("V"), 1), RegistryError);

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\X"), true));
    // The mask covers the group and other bits of QFile's permissions. Creating the key has
    // already written the file, so there is something to check here.
    EXPECT_EQ(QFile::permissions(UserRegistryFile()) & 0x0077, 0); // nobody else reads it
}

TEST_F(RegistryTest, TypedValuesWithNamesInAnyLetterCase)
{
    Registry reg;
    // A separator at either end is dropped, as CurrentPath shows.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Empresa\\Clave\\"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Empresa\\Clave"));
    // Holds the path separator, a slash and letters outside ASCII, none of which may be changed in
    // a value.
    reg.WriteString(QStringLiteral("Texto"), QStringLiteral("Año / \\ ñ"));
    reg.WriteExpandString(QStringLiteral("Ruta"), QStringLiteral("%HOME%/x"));
    reg.WriteInteger(QStringLiteral("Entero"), -5);
    reg.WriteBool(QStringLiteral("Si"), true);
    // The length is given because the first byte is zero; without it the constructor would stop
    // there and store nothing.
    reg.WriteBinaryData(QStringLiteral("Bytes"), QByteArray("\x00\x01\xff", 3));

    // A second object finds the key and its values through the file, with every name in another
    // letter case.
    Registry other;
    ASSERT_TRUE(other.OpenKey(QStringLiteral("software\\EMPRESA\\clave"), false));
    EXPECT_EQ(other.ReadString(QStringLiteral("TEXTO")), QStringLiteral("Año / \\ ñ"));
    // The reference to HOME comes back as written; ReadString does not expand it.
    EXPECT_EQ(other.ReadString(QStringLiteral("ruta")), QStringLiteral("%HOME%/x"));
    EXPECT_EQ(other.GetDataType(QStringLiteral("Ruta")), RegDataType::ExpandString);
    EXPECT_EQ(other.ReadInteger(QStringLiteral("entero")), -5);
    EXPECT_TRUE(other.ReadBool(QStringLiteral("SI")));
    EXPECT_EQ(other.ReadBinaryData(QStringLiteral("bytes")), QByteArray("\x00\x01\xff", 3));
    EXPECT_THROW(other.ReadInteger(QStringLiteral("Texto")), RegistryError);
    EXPECT_THROW(other.ReadString(QStringLiteral("Entero")), RegistryError);

    // Rewriting keeps the name as first written.
    other.WriteInteger(QStringLiteral("ENTERO"), 8);
    // Values are listed in the order they were first written. "Entero" keeps both its place and
    // its spelling after being rewritten as "ENTERO".
    EXPECT_EQ(other.GetValueNames(), (QStringList{"Texto", "Ruta", "Entero", "Si", "Bytes"}));
    EXPECT_TRUE(other.DeleteValue(QStringLiteral("si")));
    EXPECT_FALSE(other.ValueExists(QStringLiteral("Si")));
    // This object was opened before the other one wrote 8, so its reads must follow the store and
    // not a copy taken when the key was opened.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Entero")), 8);
}

// Writing what the store already holds neither locks nor rewrites it:
// another program may hold the store while this one writes its defaults
// again. A new value or a changed one is written as ever.
TEST_F(RegistryTest, WritingWhatIsThereLeavesTheStoreAlone)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Empresa\\PtoVta"), true));
    // Two defaults of different types; the second is a zero, so a stored 0 has to count as present
    // and not as missing.
    const QList<RegistryEntry> valores{{QStringLiteral("FormsPath"), RegDataType::String, QStringLiteral("/f"), 0, {}},
                                       {QStringLiteral("TestFE"), RegDataType::Integer, {}, 0, {}}};
    EXPECT_EQ(reg.WriteValues(valores, true), 2);
    // A save that replaces the file gives it another inode number, so an equal number shows that
    // no such save took place. 0 stands for a file that is not there.
    const auto inodo = [] {
        struct stat st {};
        return ::stat(QFile::encodeName(UserRegistryFile()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t antes = inodo();
    ASSERT_NE(antes, ino_t(0));
    {
        // Plays the other program by holding the lock next to the store. The calls in this block
        // must succeed while it is held; it is released at the end of the block, before the writes
        // that do change something.
        QLockFile ajeno(UserRegistryFile() + QStringLiteral(".lock"));
        ASSERT_TRUE(ajeno.tryLock(0));
        Registry otro;
        // Asking to create a key that already exists must not need the lock either.
        ASSERT_TRUE(otro.OpenKey(QStringLiteral("software\\EMPRESA\\ptovta"), true));
        // With true the count is 0, since both values are already there. With false both are
        // counted, although they equal what is stored and leave the file as it was.
        EXPECT_EQ(otro.WriteValues(valores, true), 0);
        EXPECT_EQ(otro.WriteValues(valores, false), 2);
        otro.WriteString(QStringLiteral("formspath"), QStringLiteral("/f"));
        otro.WriteInteger(QStringLiteral("TESTFE"), 0);
    }
    EXPECT_EQ(inodo(), antes);

    reg.WriteString(QStringLiteral("FormsPath"), QStringLiteral("/g"));
    EXPECT_NE(inodo(), antes);
    EXPECT_EQ(Dump(QStringLiteral("Software\\Empresa\\PtoVta")), (QStringList{"|FormsPath|str:/g", "|TestFE|int:0"}));
    // The same text under another type is a change.
    const ino_t despues = inodo();
    reg.WriteExpandString(QStringLiteral("FormsPath"), QStringLiteral("/g"));
    EXPECT_NE(inodo(), despues);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("FormsPath")), RegDataType::ExpandString);
}

TEST_F(RegistryTest, DeleteRemovesTheWholeTree)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("A\\B\\C"), true));
    reg.WriteInteger(QStringLiteral("v"), 1);
    // Paths start at the root and not at the key now open: this makes a sibling of A\B, not
    // something below A\B\C.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("A\\D"), true));
    // The subkey C goes along with B, while A and its other branch stay.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("a\\b")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("A\\B\\C")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("A\\B")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("A\\D")));
    // Deleting a key that is already gone answers false and does not throw.
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("A\\B")));
}

TEST_F(RegistryTest, MoveCarriesEveryValueOfTheTree)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Viejo"), true));
    reg.WriteString(QStringLiteral("DefServer"), QStringLiteral("srv"));
    reg.WriteInteger(QStringLiteral("PrnIndex1"), 3);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Viejo\\Ent_1\\Suc_2"), true));
    reg.WriteInteger(QStringLiteral("DefaultIdPtoVta"), 4);
    reg.WriteExpandString(QStringLiteral("DefaultFormsPath"), QStringLiteral("%X%"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Viejo\\Ent_1\\PtoVta_5"), true));
    reg.WriteBinaryData(QStringLiteral("Blob"), QByteArray("ab"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Viejo\\Vacia"), true));
    const QStringList before = Dump(QStringLiteral("Software\\Viejo"));
    // Two values at the top, four lines for the subkeys Ent_1, Suc_2, PtoVta_5 and Vacia, and
    // three values below them: 2 + 4 + 3 = 9. Checked so that the comparisons that follow cannot
    // pass on an empty list.
    ASSERT_EQ(before.size(), 9);

    // The target's parent does not exist yet and is created by the move. The empty key Vacia has
    // to arrive too.
    EXPECT_TRUE(reg.MoveKey(QStringLiteral("Software\\Viejo"), QStringLiteral("Software\\Nuevo\\Sub"), true));
    EXPECT_EQ(Dump(QStringLiteral("Software\\Nuevo\\Sub")), before);
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Viejo")));

    // Without delete the source stays; onto an existing key or into itself nothing moves.
    EXPECT_TRUE(reg.MoveKey(QStringLiteral("Software\\Nuevo\\Sub"), QStringLiteral("Software\\Copia"), false));
    EXPECT_EQ(Dump(QStringLiteral("Software\\Copia")), before);
    EXPECT_EQ(Dump(QStringLiteral("Software\\Nuevo\\Sub")), before);
    // Deletion is requested in these three calls, so a refused move must also leave the source in
    // place, as the last check confirms.
    EXPECT_FALSE(reg.MoveKey(QStringLiteral("Software\\Copia"), QStringLiteral("Software\\Nuevo\\Sub"), true));
    EXPECT_FALSE(reg.MoveKey(QStringLiteral("Software\\Copia"), QStringLiteral("Software\\Copia\\Dentro"), true));
    EXPECT_FALSE(reg.MoveKey(QStringLiteral("Software\\NoEsta"), QStringLiteral("Software\\Otra"), true));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\Copia")));
}

TEST_F(RegistryTest, ADamagedStoreIsSetAsideNotOverwritten)
{
    // The folder is made by hand because the store has not been written yet in this test.
    QDir().mkpath(program.config() + QStringLiteral("/trv"));
    WriteAll(UserRegistryFile(), "{ esto no es un registro");
    Registry reg;
    // Damaged contents read as an empty store. Reading alone does not move the file; the creating
    // OpenKey below is the first change.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\X"), true));
    reg.WriteInteger(QStringLiteral("v"), 1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("v")), 1);
    // The end of the set-aside name is left open, so it is found by its beginning.
    const QStringList aside =
        QDir(program.config() + QStringLiteral("/trv")).entryList({QStringLiteral("registro.json.danado-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadAll(program.config() + QStringLiteral("/trv/") + aside[0]), QByteArray("{ esto no es un registro"));
}

// An integer value must be a whole number of 32 bits; a store holding any
// other number is damaged: read as empty and set aside, untouched, on the
// next change.
TEST_F(RegistryTest, AnIntegerOutsideThirtyTwoBitsIsADamagedEntry)
{
    // Builds the file by hand and puts the number into it as raw text, so values that an int could
    // never hold still reach the reader exactly as written.
    const auto store = [](const char* data) {
        return QByteArray(R"({"format":"trv-registro-usuario","version":1,"root":{"name":"","values":[],)"
                          R"("keys":[{"name":"K","keys":[],"values":[{"name":"v","type":"REG_DWORD","data":)") +
               data + "}]}]}}";
    };
    // good tells whether the store is accepted; value is what the read gives, which is 0 for a
    // damaged store because its key does not open.
    struct Case {
        const char* data;
        bool good;
        int value;
    };
    // Both ends of the 32-bit range are accepted and the next number beyond each is refused:
    // 2147483647 passes, 2147483648 does not. The fractions 1.5 and 1e-300 are refused instead of
    // being rounded.
    const Case cases[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"0", true, 0},
        {"1e300", false, 0},
        {"-1e300", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.5", false, 0},
        {"9223372036854775808", false, 0},
        {"1e-300", false, 0},
    };
    const QString carpeta = program.config() + QStringLiteral("/trv");
    for (const Case& c : cases) {
        // The folder is emptied for each case, so the one file found set aside comes from this
        // case.
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        WriteAll(UserRegistryFile(), store(c.data));
        Registry reg;
        EXPECT_EQ(reg.OpenKey(QStringLiteral("K"), false), c.good) << c.data;
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("v")), c.value) << c.data;
        if (c.good)
            continue;
        // Opening to create is the change that sets the damaged file aside; the write and read
        // after it show that the new store works.
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("K"), true));
        reg.WriteInteger(QStringLiteral("v"), 7);
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("v")), 7);
        const QStringList aside = QDir(carpeta).entryList({QStringLiteral("registro.json.danado-*")});
        ASSERT_EQ(aside.size(), 1) << c.data;
        EXPECT_EQ(ReadAll(carpeta + QLatin1Char('/') + aside[0]), store(c.data)) << c.data;
    }
}

TEST_F(RegistryTest, FirstOpenHoldsThePrinterIndexesAndNothingElse)
{
    EXPECT_EQ(ClaveProducto(), kProducto);
    // Constructing it writes the nine printer indexes, which is why the dump below finds them
    // without any other call.
    TVXWinReg winReg;
    EXPECT_EQ(winReg.LocalRegKeyStr, kProducto);
    QStringList expected;
    for (int i = 1; i <= 9; ++i)
        expected << QStringLiteral("|PrnIndex%1|int:0").arg(i);
    EXPECT_EQ(Dump(kProducto), expected);
    Registry reg;
    // An empty path opens the root, so this lists the topmost keys of the store.
    ASSERT_TRUE(reg.OpenKey(QString(), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Software"});

    // An index already set is kept by the next start.
    winReg.WRegSetPrinterIndex(2, 5);
    // Stands for the next start of the program: it writes only the indexes that are missing, so
    // the 5 remains.
    TVXWinReg again;
    EXPECT_EQ(again.WRegGetPrinterIndex(2), 5);
    EXPECT_EQ(again.WRegGetPrinterIndex(1), 0);
}

TEST_F(RegistryTest, ProductKeyValues)
{
    TVXWinReg winReg;
    EXPECT_EQ(winReg.WRegGetDefServer(), QString());
    // The port is set as a number but read back as text, "0" when nothing was stored.
    EXPECT_EQ(winReg.WRegGetDefPort(), QStringLiteral("0"));
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kProducto, false));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("DefServer"))); // written empty by the readers
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("DefPort")));

    winReg.WRegSetDefServer(QStringLiteral("192.168.0.10"));
    winReg.WRegSetDefPort(3306);
    EXPECT_EQ(winReg.WRegGetDefServer(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(winReg.WRegGetDefPort(), QStringLiteral("3306"));
    // Kept scrambled.
    EXPECT_EQ(reg.ReadString(QStringLiteral("DefServer")), VxEncriptaStr(QStringLiteral("192.168.0.10")));
    EXPECT_NE(reg.ReadString(QStringLiteral("DefPort")), QStringLiteral("3306"));

    winReg.WRegSetLstConection(QStringLiteral("Casa Central"));
    winReg.WRegSetLstUsuario(QStringLiteral("ana"));
    EXPECT_EQ(winReg.WRegGetLstConection(), QStringLiteral("Casa Central"));
    EXPECT_EQ(winReg.WRegGetLstUsuario(), QStringLiteral("ana"));

    // A printer without a stored number of copies answers 1 and not 0.
    EXPECT_EQ(winReg.WRegGetPrinterCopies(3), 1);
    winReg.WRegSetPrinterCopies(3, 2);
    EXPECT_EQ(winReg.WRegGetPrinterCopies(3), 2);

    EXPECT_EQ(GetWRegZoomReportsComprobantes(), 100);
    // The reader has also written its default of 100 into the key.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("ZoomReportsComprobantes")), 100);
}

TEST_F(RegistryTest, ZoomIsZeroWithoutTheProductKey)
{
    // No TVXWinReg is built here, so the product key is missing. The default of 100 applies only
    // when the key exists; without it the answer is 0 and no store is created.
    EXPECT_EQ(GetWRegZoomReportsComprobantes(), 0);
    EXPECT_FALSE(QFile::exists(UserRegistryFile()));
}

TEST_F(RegistryTest, GenericValueAccess)
{
    TVXWinReg winReg;
    const QString key = QStringLiteral("Software\\Otra");
    // Reading throws for a missing key, and further down for a missing value, while
    // SetRegistryData creates the key it needs.
    EXPECT_THROW(winReg.GetRegistryData(key, QStringLiteral("v")), RegistryError);
    winReg.SetRegistryData(key, QStringLiteral("t"), QStringLiteral("texto"), RegDataType::String);
    winReg.SetRegistryData(key, QStringLiteral("n"), 12, RegDataType::Integer);
    winReg.SetRegistryData(key, QStringLiteral("b"), QByteArray("xy"), RegDataType::Binary);
    EXPECT_EQ(winReg.GetRegistryData(key, QStringLiteral("t")), QVariant(QStringLiteral("texto")));
    EXPECT_EQ(winReg.GetRegistryData(key, QStringLiteral("n")), QVariant(12));
    EXPECT_EQ(winReg.GetRegistryData(key, QStringLiteral("b")), QVariant(QByteArray("xy")));
    EXPECT_THROW(winReg.GetRegistryData(key, QStringLiteral("falta")), RegistryError);
    // The value exists as a text, and this call refuses to write an integer over it.
    EXPECT_THROW(winReg.SetRegistryData(key, QStringLiteral("t"), 1, RegDataType::Integer), RegistryError);
}

TEST_F(RegistryTest, FormerProductsTreeReplacesTheCurrentKey)
{
    TVXWinReg winReg; // the current key, with its printer indexes
    // Gives the current key a value that also exists in the former one, so that replacing can be
    // told apart from merging.
    winReg.WRegSetLstUsuario(QStringLiteral("nuevo"));
    Registry reg;
    const QString viejo = QStringLiteral("Software\\Quorinfo\\Ordavia\\");
    ASSERT_TRUE(reg.OpenKey(viejo, true));
    reg.WriteString(QStringLiteral("LstUser"), QStringLiteral("viejo"));
    ASSERT_TRUE(reg.OpenKey(viejo + QStringLiteral("Ent_1\\Suc_1"), true));
    reg.WriteInteger(QStringLiteral("DefaultIdPtoVta"), 3);
    const QStringList before = Dump(viejo);

    MoverClavesQuorInfo2TRV();
    // Equal to the former tree line by line: neither the printer indexes nor the user name written
    // above are left.
    EXPECT_EQ(Dump(kProducto), before);
    EXPECT_FALSE(reg.KeyExists(viejo));
    // The branch's value is found through the usual reader, now under the product key.
    EXPECT_EQ(GetWRegDefaultIdPtoVtaGral(1, 1), 3);

    // Without the former key nothing happens.
    MoverClavesQuorInfo2TRV();
    EXPECT_EQ(Dump(kProducto), before);
}

TEST_F(RegistryTest, BranchDefaultsReadZeroWithoutKeyOrValue)
{
    using Reader = int (*)(qint64, int);
    // Pairs each reader with the value name it should use.
    struct Case {
        Reader reader;
        const char* value;
    };
    const Case cases[] = {
        {GetWRegDefaultIdPtoVtaGral, "DefaultIdPtoVta"},
        {GetWRegDefaultIdPtoVtaFacturacionGral, "DefaultIdPtoVtaFacturacionGral"},
        {GetWRegDefaultIdPtoVtaFacturacionGralServicios, "DefaultIdPtoVtaFacturacionGralServicios"},
        {GetWRegDefaultIdPtoVtaFacturacionFEx, "DefaultIdPtoVtaFacturacionFEx"},
        {GetWRegDefaultIdPtoVtaRemitos, "DefaultIdPtoVtaRemitos"},
        {GetWRegDefaultIdPtoVtaRecibosX, "DefaultIdPtoVtaRecibosX"},
    };
    const QString branch = kProducto + QStringLiteral("Ent_12\\Suc_3");
    EXPECT_EQ(ClaveSucursal(12, 3), branch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.reader(12, 3), 0);
        EXPECT_FALSE(Registry().KeyExists(branch)); // never created by a reader
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(branch, true));
    // Each reader gets a different number, 1 to 6, so one that read another's value would not
    // match.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.reader(12, 3), 0); // the key exists without the value
        reg.WriteInteger(QLatin1String(c.value), n);
        EXPECT_EQ(c.reader(12, 3), n);
        // Branch 4 of the same company has no key, so a reader that ignored the branch would show
        // here.
        EXPECT_EQ(c.reader(12, 4), 0);
        ++n;
    }
}

// Adds a connection as company 2, branch 3 to the temporary folder of the base class, since
// several settings functions take the company or the branch from the active connection instead of
// from a parameter.
class RegistryPtoVtaTest : public RegistryTest {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("wreg"), true); }
    void SetUp() override { ConnectModule(schema, 2, 3); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString RegistryPtoVtaTest::schema;

TEST_F(RegistryPtoVtaTest, PointOfSaleKeyDefaultsAreWrittenWhereMissing)
{
    const QString key = kProducto + QStringLiteral("Ent_2\\PtoVta_7");
    EXPECT_EQ(ClavePtoVta(2, 7), key);
    // Without the key every reader answers empty, 0 or false and creates nothing.
    EXPECT_EQ(GetWRegPrinterIndexXTipoComp(7, 1), 0);
    EXPECT_FALSE(GetWRegPrinterPreviewXTipoComp(7, 1));
    EXPECT_FALSE(GetWRegPrinterPDFXTipoComp(7, 1));
    EXPECT_EQ(GetWRegFormsPath(7), QString());
    EXPECT_EQ(GetWRegPDFPath(7), QString());
    EXPECT_FALSE(GetWRegFETest(7));
    // The setter does not create the key either: without it the path is simply not stored.
    SetWRegFormsPath(7, QStringLiteral("/x"));
    EXPECT_FALSE(Registry().KeyExists(key));

    InicWRegPtoVta(2, 7, std::nullopt); // the voucher types could not be read
    EXPECT_FALSE(Registry().KeyExists(key));

    const QString folder = ProgramFolder();
    // Writes the full set: four values for the point of sale and three for each voucher type, 4 +
    // 2 * 3 = 10.
    InicWRegPtoVta(2, 7, QList<int>{1, 6});
    // The program folder ends in a separator. FormsPath is stored without it, and the other paths
    // are built on the folder as it stands.
    QStringList expected{
        QStringLiteral("|FormsPath|str:") + folder.left(folder.size() - 1),
        QStringLiteral("|CtrFE|str:") + folder + QStringLiteral("CertificadoFE.crt"),
        QStringLiteral("|TestFE|int:0"),
        QStringLiteral("|PDFPath|str:") + folder,
        QStringLiteral("|PrnTipoCmp_1|int:0"),
        QStringLiteral("|PrnTipoCmpPrev_1|int:1"),
        QStringLiteral("|PrnTipoCmpPDF_1|int:0"),
        QStringLiteral("|PrnTipoCmp_6|int:0"),
        QStringLiteral("|PrnTipoCmpPrev_6|int:1"),
        QStringLiteral("|PrnTipoCmpPDF_6|int:0"),
    };
    EXPECT_EQ(Dump(key), expected);

    // Existing values are left alone.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    reg.WriteInteger(QStringLiteral("PrnTipoCmp_1"), 2);
    // An empty value counts as present, so the next call does not fill it in; GetWRegPDFPath then
    // answers with a file name pattern inside the program folder.
    reg.WriteString(QStringLiteral("PDFPath"), QString());
    reg.WriteBool(QStringLiteral("TestFE"), true);
    InicWRegPtoVta(2, 7, QList<int>{1, 6});
    EXPECT_EQ(GetWRegPrinterIndexXTipoComp(7, 1), 2);
    EXPECT_TRUE(GetWRegFETest(7));
    EXPECT_EQ(GetWRegPDFPath(7),
              folder + QStringLiteral("@TIPOCOMPROBANTE/@NROCOMPROBANTE_@FECHACOMPROBANTE_@NOMBRECLIENTE.pdf"));

    // A voucher type added later gets its defaults written when first read.
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("PrnTipoCmpPDF_9")));
    // Once the key exists, a reader that finds its value missing writes the default, unlike the
    // calls made before the key was there.
    EXPECT_FALSE(GetWRegPrinterPDFXTipoComp(7, 9));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("PrnTipoCmpPDF_9")));
    EXPECT_TRUE(GetWRegPrinterPreviewXTipoComp(7, 9));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("PrnTipoCmpPrev_9")));
    EXPECT_EQ(GetWRegPrinterIndexXTipoComp(7, 9), 0);
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("PrnTipoCmp_9")));

    // Forms folders.
    EXPECT_EQ(GetWRegFormsPath(7), folder.left(folder.size() - 1));
    // An empty path reads as the program folder with its final separator, whereas the default
    // written above has none.
    SetWRegFormsPath(7, QString());
    EXPECT_EQ(GetWRegFormsPath(7), folder);
    SetWRegFormsPath(7, QStringLiteral("/srv/formularios"));
    EXPECT_EQ(GetWRegFormsPath(7), QStringLiteral("/srv/formularios"));
    // Another company's point of sale 7 is another key.
    EXPECT_EQ(GetWRegPrinterIndexXTipoComp(8, 1), 0);
}

TEST_F(RegistryPtoVtaTest, ActiveBranchFormsFolderAndDefaultPointOfSale)
{
    // The branch has no key yet, so the answer is empty; once the key exists without the value, it
    // becomes the program folder.
    EXPECT_EQ(GetWRegFormsPathDef(), QString());
    const int first = GetIdPtoVtaGral();
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClaveSucursal(2, 3), true));
    EXPECT_EQ(GetWRegFormsPathDef(), ProgramFolder());
    EXPECT_EQ(GetIdPtoVtaGral(), first); // no value: the company's first point of sale
    reg.WriteString(QStringLiteral("DefaultFormsPath"), QStringLiteral("/srv/f"));
    reg.WriteInteger(QStringLiteral("DefaultIdPtoVtaRemitos"), 77);
    EXPECT_EQ(GetWRegFormsPathDef(), QStringLiteral("/srv/f"));
    // The stored number is returned as it is. GetIdPtoVtaGral still gives the first point of sale,
    // because each kind of voucher reads its own value.
    EXPECT_EQ(GetIdPtoVtaRemitos(), 77);
    EXPECT_EQ(GetIdPtoVtaGral(), first);
}
