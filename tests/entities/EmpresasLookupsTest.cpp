// The look-ups that hang from a company, against the real database, and the
// profile photo through the server's file store.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The ids, names and counts expected in these tests are rows of these two scripts, so a change to
// the demo data has to be matched here.
const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql")};

// Returning a QVariant lets each caller choose the conversion, toInt for a count or toString for a
// name.
QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }

// The server's data directory, where the file store's folder lives.
QString CarpetaDatosServidor()
{
    // An unset or empty variable falls back to build/db under the source tree. The result ends in
    // a slash because callers append a relative file name to it directly.
    QString dir = qEnvironmentVariable("TRV_DB_DIR");
    if (dir.isEmpty())
        dir = SourcePath(QStringLiteral("build/db"));
    return dir + QStringLiteral("/data/");
}

} // namespace

class EmpresasLookups : public ::testing::Test {
protected:
    // The company is created once for the suite, so whatever a test writes is still there for the
    // tests declared after it. CategoriesAndZones, which counts four categories, must therefore
    // run before FirstCategoryIsMadeWhenThereIsNone, which deletes them.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("empl"), false, kSeeds); }
    void SetUp() override
    {
        // The active user is global to the process, so it is emptied before each test connects.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString EmpresasLookups::schema;

// Three outcomes are told apart: a live row fills the record, no live row clears it, and company 0
// is turned away with the record untouched.
TEST_F(EmpresasLookups, RegistryRateIsTheNewestLiveRow)
{
    TREmpPercRet p;
    ASSERT_TRUE(GetREmpPercRet(10, 2, 2, p));
    // Row 3 is published later but annulled.
    EXPECT_EQ(p.IdEmpresaPercRet, 2);
    EXPECT_DOUBLE_EQ(p.Percepcion, 3);
    EXPECT_DOUBLE_EQ(p.Retencion, 1.5);
    EXPECT_EQ(p.FPublicacion, EncodeDate(2026, 11, 25));
    EXPECT_EQ(p.FHasta, EncodeDate(2026, 12, 31));
    EXPECT_EQ(p.FechaAlta, EncodeDate(2026, 11, 26) + EncodeTime(9, 40, 0));
    EXPECT_EQ(p.Clase.str(), QStringLiteral("C"));
    EXPECT_EQ(p.CambioUltPer.str(), QStringLiteral("S"));
    EXPECT_EQ(p.GrupoPercepcionARBA, 10);
    EXPECT_EQ(p.CUIT.str(), QStringLiteral("30612345674"));

    ASSERT_TRUE(GetREmpPercRet(11, 2, 1, p));
    EXPECT_DOUBLE_EQ(p.Percepcion, 1);
    EXPECT_TRUE(p.Clase.isEmpty());

    // Only a deleted row for the City: nothing, and the record is cleared.
    EXPECT_FALSE(GetREmpPercRet(12, 2, 1, p));
    EXPECT_EQ(p, TREmpPercRet{});

    // The 9 is a marker. It is still there after the call for company 0, whereas the search just
    // above, which found no live row, left a blank record.
    p.Percepcion = 9;
    EXPECT_FALSE(GetREmpPercRet(0, 2, 2, p));
    EXPECT_EQ(p.Percepcion, 9);
}

TEST_F(EmpresasLookups, ExemptionGivesTheNewestLiveRowsDate)
{
    // Setting 123 before a call shows that a 0 found afterwards was written by the function and
    // was not simply left over.
    TDateTime hasta = 123;
    EXPECT_TRUE(EmpresaTieneExencionDeImpuesto(5, 1, hasta));
    EXPECT_EQ(hasta, EncodeDate(2027, 6, 30));
    EXPECT_FALSE(EmpresaTieneExencionDeImpuesto(5, 2, hasta)); // deleted
    EXPECT_EQ(hasta, 0);
    hasta = 123;
    // The answer and the date are independent: true with a date of 0 means that the exemption
    // exists but its row states no date.
    EXPECT_TRUE(EmpresaTieneExencionDeImpuesto(10, 2, hasta)); // no date
    EXPECT_EQ(hasta, 0);
    hasta = 123;
    EXPECT_FALSE(EmpresaTieneExencionDeImpuesto(0, 1, hasta));
    EXPECT_EQ(hasta, 0);
    EXPECT_FALSE(EmpresaTieneExencionDeImpuesto(5, 0, hasta));
}

TEST_F(EmpresasLookups, DeliveryPlaces)
{
    TRLugarEntrega l;
    ASSERT_TRUE(GetRLugarEntrega(2, l));
    EXPECT_EQ(l.IdEmpresa, 1);
    EXPECT_EQ(l.Codigo.str(), QStringLiteral("OB1"));
    EXPECT_EQ(l.CalleEntre1.str(), QStringLiteral("Pasaje Revol"));
    EXPECT_EQ(l.CalleEntre2.str(), QStringLiteral("Fructuoso Rivera"));
    EXPECT_EQ(l.Barrio.str(), QStringLiteral("Güemes"));
    EXPECT_EQ(l.Id_Zona, 1);
    EXPECT_DOUBLE_EQ(l.Latitud, -31.4285);
    EXPECT_EQ(l.Observaciones.str(), QStringLiteral("Descargar por Fructuoso Rivera, portón verde"));
    // The record still holds place 2 when this call is made, so comparing it with a blank one
    // shows that a failed look-up clears the earlier data.
    EXPECT_FALSE(GetRLugarEntrega(3, l)); // deleted
    EXPECT_EQ(l, TRLugarEntrega{});
}

TEST_F(EmpresasLookups, DefaultDeliveryPlaceCopiesTheCompanysAddress)
{
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Empresas_LugaresEntrega");
    const int antes = Valor(cuenta).toInt();
    // Company 0 counts as success although nothing is inserted, so true does not prove that a row
    // was made.
    EXPECT_TRUE(InicLugaresEntregaEmpresa(0));
    EXPECT_EQ(Valor(cuenta).toInt(), antes);

    EXPECT_TRUE(InicLugaresEntregaEmpresa(2));
    // The new row is taken to be the one with the highest id, which holds as long as nothing else
    // inserts into this schema meanwhile.
    const int id = Valor(QStringLiteral("SELECT MAX(Id_EmpLugEntrega) FROM Empresas_LugaresEntrega")).toInt();
    TRLugarEntrega l;
    ASSERT_TRUE(GetRLugarEntrega(id, l));
    EXPECT_EQ(l.IdEmpresa, 2);
    EXPECT_EQ(l.Codigo.str(), QStringLiteral("DF"));
    EXPECT_EQ(l.Descripcion.str(), QStringLiteral("Domicilio Fiscal"));
    EXPECT_EQ(l.Direccion.str(), QStringLiteral("Bv. Roca 745"));
    EXPECT_EQ(l.Localidad.str(), QStringLiteral("Río Cuarto"));
    EXPECT_EQ(l.Telefonos.str(), QStringLiteral("0358-4647788"));
    EXPECT_EQ(l.Contacto.str(), QStringLiteral("Sra. Mónica Bustos"));
    EXPECT_EQ(l.IdPais, 200);
    EXPECT_EQ(l.Estado, 20);

    // A database refusal is answered with false.
    DtMod->exec(QStringLiteral("RENAME TABLE Empresas_LugaresEntrega TO Empresas_LugaresEntregaX"));
    // The table keeps its new name in the shared schema, so tests that read
    // Empresas_LugaresEntrega belong above this one.
    EXPECT_FALSE(InicLugaresEntregaEmpresa(3));
}

TEST_F(EmpresasLookups, ClassNamesAndTheClassesOffered)
{
    // Both the empty set and a set holding the star mean all classes, even when the star comes
    // with another letter. With P and C together the name is that of C, and a letter without a
    // class gives an empty text.
    EXPECT_EQ(GetNombreClaseEmpresa(SetOfClasesEmpresas{}), QStringLiteral("Todas"));
    EXPECT_EQ(GetNombreClaseEmpresa(SetOfByte({'P', 'C'})), QStringLiteral("Cliente"));
    EXPECT_EQ(GetNombreClaseEmpresa(SetOfByte({'V', '*'})), QStringLiteral("Todas"));
    EXPECT_EQ(GetNombreClaseEmpresa(SetOfByte({'Z'})), QString());

    // Joins the class letters in the order of the module's query, so one comparison checks both
    // which classes are offered and their order. It reads whatever AbrirClasesEmpresa last opened,
    // so that call has to come first.
    const auto ofrecidas = [] {
        QString s;
        DataCursor& q = DtModEmpresas->MyQEmpClasesSis;
        for (bool ok = q.first(); ok && !q.eof(); ok = q.next())
            s += q.value(QStringLiteral("Tipo")).toString();
        return s;
    };
    // Every active "All" class of the default set plus the one marked for this
    // system (U), in Orden order; M is inactive, E and K belong to another
    // product.
    AbrirClasesEmpresa(SetOfClasesEmpresas{});
    EXPECT_EQ(ofrecidas(), QStringLiteral("*CPNDVOGRBJFHUSTA"));
    // E is dropped although it was asked for, while the star and U are added without being asked
    // for. That leaves three rows, the number counted in the temporary table below.
    AbrirClasesEmpresa(SetOfByte({'C', 'E'}));
    EXPECT_EQ(ofrecidas(), QStringLiteral("*CU"));
    // The temporary table is the connection's own.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ClasesEmpTMP")).toInt(), 3);

    // The same empty set gives only three letters under this connection, so the default classes
    // depend on what the module is connected to.
    ConnectModule(schema, 2, 3);
    AbrirClasesEmpresa(SetOfClasesEmpresas{});
    EXPECT_EQ(ofrecidas(), QStringLiteral("*CPV"));
}

TEST_F(EmpresasLookups, CategoriesAndZones)
{
    EXPECT_EQ(GetNombreCategoriaEmpresa(3), QStringLiteral("Empresas constructoras"));
    EXPECT_EQ(GetNombreCategoriaEmpresa(99), QString());
    EXPECT_EQ(GetPrimerIdCategoria(), 1);
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Empresas_Categorias");
    // With categories already present the call adds nothing, and the count stays at four.
    InicEmpresasCategorias();
    EXPECT_EQ(Valor(cuenta).toInt(), 4);

    EXPECT_EQ(GetZonaDescripcion(3), QStringLiteral("Sierras Chicas"));
    EXPECT_EQ(GetZonaCodigo(1), QStringLiteral("CEN"));
    EXPECT_EQ(GetZonaCodigo(99), QString());
    EXPECT_EQ(GetZonaDescripcion(0), QString());
}

TEST_F(EmpresasLookups, FirstCategoryIsMadeWhenThereIsNone)
{
    DtMod->exec(QStringLiteral("DELETE FROM Empresas_Categorias"));
    // The call inserts the missing category and returns its id. Ids do not start over after the
    // DELETE, so the new one lies above 4 even though the table was empty.
    const qint32 id = GetPrimerIdCategoria();
    EXPECT_GT(id, 4);
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT Id_Entidad, Categoria FROM Empresas_Categorias"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Sin Categoría"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(GetNombreCategoriaEmpresa(quint16(id)), QStringLiteral("Sin Categoría"));
}

TEST_F(EmpresasLookups, EmailAddresses)
{
    const struct {
        qint32 id;
        int cantidad;
    } casos[] = {{1, 2}, {2, 2}, {3, 1}, {4, 0}, {20, 0}, {0, 0}, {999, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(GetCantEmailEmpresa(c.id), c.cantidad) << c.id;
    // PREGUNTA in EMail brings the count to 0 even though EMailCC holds an address, so the word
    // outweighs the other fields.
    DtMod->exec(QStringLiteral("UPDATE Empresas SET EMail = 'PREGUNTA', EMailCC = 'x@y.com' WHERE Id_Empresa = 3"));
    EXPECT_EQ(GetCantEmailEmpresa(3), 0);

    EXPECT_EQ(GetEmailEmpresa(1, 0), QStringLiteral("compras@constructoramediterranea.com.ar"));
    // Numbers 0 and 1 both mean the first address, and 2 the next one.
    EXPECT_EQ(GetEmailEmpresa(1, 1), GetEmailEmpresa(1, 0));
    EXPECT_EQ(GetEmailEmpresa(1, 2), QStringLiteral("pagos@constructoramediterranea.com.ar"));
    EXPECT_EQ(GetEmailEmpresa(2, 3), QStringLiteral("facturas@corralonelprogreso.com.ar"));
    // A number far too high does not give an empty text: 200 answers as 3 does.
    EXPECT_EQ(GetEmailEmpresa(2, 200), GetEmailEmpresa(2, 3));
    EXPECT_EQ(GetEmailEmpresa(0, 0), QString());
}

TEST_F(EmpresasLookups, AuxiliaryValueTakesOnlyTheTablesOwnColumns)
{
    EXPECT_EQ(GetValorEmpresasAux(18, QStringLiteral("CoberturaMedica")),
              QStringLiteral("Obra Social de Empleados de Comercio"));
    // The column name is matched without regard to upper or lower case.
    EXPECT_EQ(GetValorEmpresasAux(18, QStringLiteral("nroafiliadocobmedica")), QStringLiteral("150-223344-01"));
    // Dates come back as text in year-month-day form.
    EXPECT_EQ(GetValorEmpresasAux(18, QStringLiteral("LaboralFIngreso")), QStringLiteral("2016-03-01"));
    EXPECT_EQ(GetValorEmpresasAux(4, QStringLiteral("CoberturaMedica")), QStringLiteral("Prepaga Salud Total"));
    EXPECT_EQ(GetValorEmpresasAux(1, QStringLiteral("CoberturaMedica")), QString()); // no row
    EXPECT_EQ(GetValorEmpresasAux(0, QStringLiteral("CoberturaMedica")), QString());
    EXPECT_EQ(GetValorEmpresasAux(18, QString()), QString());
    // Anything that is not a column name never reaches the server.
    for (const QString& campo :
         {QStringLiteral("(SELECT 'inyectado')"), QStringLiteral("'inyectado'"), QStringLiteral("CoberturaMedica, 'x'"),
          QStringLiteral("CoberturaMedica FROM EmpresasAux; --"),
          QStringLiteral("(SELECT Nombre FROM Empresas LIMIT 1)"), QStringLiteral("NoExiste")}) {
        EXPECT_EQ(GetValorEmpresasAux(18, campo), QString()) << campo.toStdString();
    }
}

// A valid name is the folder _DBsFiles/ followed by one plain file name. A second folder level, a
// leading dot, a backslash, a blank, a quote or an empty name makes it invalid.
// DownloadRefusesMissingFilesAndNamesOutsideTheStore shows the same rule at work in the download.
TEST_F(EmpresasLookups, ServerFileNamesStayInsideTheStoresFolder)
{
    const struct {
        const char* nombre;
        bool valido;
    } casos[] = {
        {"_DBsFiles/1EmpPF_0000000018@4711.jpg", true},
        {"_DBsFiles/doc-3_x.pdf", true},
        {"_DBsFiles/../mysql/user.frm", false},
        {"_DBsFiles/..", false},
        {"_DBsFiles/.oculto", false},
        {"_DBsFiles/sub/x.jpg", false},
        {"_DBsFiles\\x.jpg", false},
        {"/etc/passwd", false},
        {"kdm00_demo/db.opt", false},
        {"_DBsFiles/", false},
        {"_DBsFiles/a b.jpg", false},
        {"_DBsFiles/x.jpg' OR '1", false},
        {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsNombreArchivoServidorValido(QString::fromUtf8(c.nombre)), c.valido) << c.nombre;
}

// GoogleTest treats this as a suite of its own, so the inherited SetUpTestSuite creates the
// company again and these tests do not see what the EmpresasLookups tests changed.
class EmpresasFoto : public EmpresasLookups {
protected:
    void TearDown() override
    {
        // The store's files lie outside the company's schema and would outlive it, so each test
        // notes the names it creates, relative to the data directory. Deleting them here requires
        // the server's directory to be reachable from the test process.
        for (const QString& f : creados)
            QFile::remove(CarpetaDatosServidor() + f);
        EmpresasLookups::TearDown();
    }
    // Gives an empty text both when the name is NULL and when the company has no auxiliary row.
    QString NombreEnServidor(int id)
    {
        return Valor(QStringLiteral("SELECT FotoPerfilFileNameServer FROM EmpresasAux WHERE Id_Emp = %1").arg(id))
            .toString();
    }
    QStringList creados;
    QTemporaryDir tmp;
};

TEST_F(EmpresasFoto, PhotoReadsBackByteForByte)
{
    QByteArray bytes;
    // Three rounds of the 256 byte values make 768 bytes, including zeros, so a transfer that
    // stops at a zero or converts characters would be noticed.
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    // The quote and the backslash are the characters that SQL text would alter if they were not
    // escaped.
    static const char kCola[] = "\xFF\xD8\xFF\xE0 foto's \\ end";
    // The minus one leaves out the zero that ends the literal.
    bytes.append(kCola, sizeof kCola - 1);
    const QString origen = tmp.filePath(QStringLiteral("luna.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the upload reads it.
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The answer to the file dialog has to be queued before the upload asks for it.
    seam.answerFile(origen);
    ASSERT_TRUE(SetEmpresaFotoPerfil(18));
    const QString nombre = NombreEnServidor(18);
    // Noted ahead of the checks, so that TearDown deletes the file even if one of them fails.
    creados << nombre;
    // The id is padded to ten digits, 18 becoming 0000000018, and one to five digits follow the @.
    // The extension is the one of the chosen file.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^_DBsFiles/1EmpPF_0000000018@\\d{1,5}\\.jpg$")).match(nombre).hasMatch())
        << nombre.toStdString();
    EXPECT_TRUE(QFile::exists(CarpetaDatosServidor() + nombre));

    QString local;
    ASSERT_TRUE(GetEmpresaFotoPerfil(18, local));
    EXPECT_TRUE(local.contains(QStringLiteral("EmpProfileImgTmp18_")));
    EXPECT_TRUE(local.endsWith(QStringLiteral(".jpg")));
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    f.close();
    QFile::remove(local);
}

TEST_F(EmpresasFoto, UploadNeedsACompanyAFileAndTheAuxiliaryRow)
{
    EXPECT_FALSE(SetEmpresaFotoPerfil(0));
    // An answer without a value stands for a dialog closed with no file chosen.
    seam.answerFile(std::nullopt);
    EXPECT_FALSE(SetEmpresaFotoPerfil(18));
    EXPECT_TRUE(NombreEnServidor(18).isEmpty());

    const QString origen = tmp.filePath(QStringLiteral("x.jpg"));
    {
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEG");
    }
    // Company 1 has no auxiliary row: it cannot keep a photo.
    const QStringList antes = QDir(CarpetaDatosServidor() + QStringLiteral("_DBsFiles")).entryList(QDir::Files);
    seam.answerFile(origen);
    EXPECT_FALSE(SetEmpresaFotoPerfil(1));
    EXPECT_EQ(QDir(CarpetaDatosServidor() + QStringLiteral("_DBsFiles")).entryList(QDir::Files), antes);
}

TEST_F(EmpresasFoto, DownloadRefusesMissingFilesAndNamesOutsideTheStore)
{
    // The old text shows that a failed download empties the path, so a caller cannot go on to open
    // an earlier photo.
    QString local = QStringLiteral("previo");
    EXPECT_FALSE(GetEmpresaFotoPerfil(0, local));
    EXPECT_TRUE(local.isEmpty());
    local = QStringLiteral("previo");
    EXPECT_FALSE(GetEmpresaFotoPerfil(4, local)); // row without a photo name
    EXPECT_TRUE(local.isEmpty());
    EXPECT_FALSE(GetEmpresaFotoPerfil(1, local)); // no row at all

    // A valid name whose file is not on the server.
    DtMod->exec(QStringLiteral(
        "UPDATE EmpresasAux SET FotoPerfilFileNameServer = '_DBsFiles/1EmpPF_0000000004@1.jpg' WHERE Id_Emp = 4"));
    EXPECT_FALSE(GetEmpresaFotoPerfil(4, local));
    EXPECT_TRUE(local.isEmpty());

    // Names that point elsewhere are never handed to the server, though it
    // could read them.
    const QString fuera = schema + QStringLiteral("/fuera.txt");
    // The relative path puts the file in the schema's own folder under the data directory, beside
    // the store and not in it.
    DtMod->exec(QStringLiteral("SELECT 'secreto' INTO DUMPFILE '%1'").arg(fuera));
    creados << fuera;
    // Proves that the server can read this file, so the refusals below come from the check of the
    // name and not from missing permissions.
    ASSERT_EQ(Valor(QStringLiteral("SELECT LOAD_FILE('%1')").arg(fuera)).toString(), QStringLiteral("secreto"));
    // The second name begins with the right folder and then climbs out of it, so checking the
    // prefix alone would let it through.
    for (const QString& nombre : {fuera, QStringLiteral("_DBsFiles/../") + fuera}) {
        DtMod->exec(
            QStringLiteral("UPDATE EmpresasAux SET FotoPerfilFileNameServer = '%1' WHERE Id_Emp = 4").arg(nombre));
        EXPECT_FALSE(GetEmpresaFotoPerfil(4, local)) << nombre.toStdString();
        EXPECT_TRUE(local.isEmpty());
    }
}
