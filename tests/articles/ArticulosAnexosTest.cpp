// The side data of an article on the real server: images through the
// server's file store, vehicles, single columns, messages and replacements,
// category sets and the counts by category, and the special-list price.
#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "articles/ArticulosAnexosColumnas.h"
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/ColumnasTabla.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Each test here works on the one company that the fixture prepares from this label and seed
// script, and the literal ids, such as 9801 or 9001, are rows of that seed unless a test inserts
// its own. The tests call the article functions directly, then compare what they return, what they
// leave in out parameters and what reaches the tables. Faults, files and recorded statements live
// outside the seed, so a test that uses them also has to clear or compare them.
inline constexpr char kEtiqueta[] = "artanexos";
inline constexpr char kSemilla[] = "tests/articles/seeds/insumos-precios.sql";
class AnexosArticulo : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion or an exception ends a test early, so a
        // fault armed by one test cannot reach the statements of the next. It goes before the base
        // class teardown, which then runs with no fault armed.
        QuitarFallasInyectadas();
        EmpresaDeLaSuite::TearDown();
    }
    // Runs through a session other than the one the tested functions use, as a second workstation
    // would.
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    static qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }
};

// Builds 4 + 3000 + 6 + 2 = 3012 bytes. The middle counts 0 to 250 over and over, so zero bytes
// and bytes above 127 both occur. A lost or swapped block of 1024 bytes would change the result,
// since 1024 is no multiple of 251.
QByteArray Jpeg()
{
    QByteArray b("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 3000; ++i)
        b.append(char(i % 251));
    // The length 6 is needed: the text begins with a zero byte, and without a length QByteArray
    // would stop there and append nothing.
    b.append(QByteArray("\0'\\\"\r\n", 6)); // bytes SQL text could not carry
    b.append("\xFF\xD9", 2);
    return b;
}

} // namespace

TEST_F(AnexosArticulo, ElMapaDeImagenesCoincideConLaTabla)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasArticuloImagen()), QString());
}

TEST_F(AnexosArticulo, UnaImagenVaAlServidorYVuelveIgual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folders a and b must exist, because a POSIX system walks through them when it opens
    // a/b/../../x.jpg.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    QFile f(dir.filePath(QStringLiteral("x.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Jpeg());
    // Closing writes out the buffered bytes, so the file is complete on disk before it is sent.
    f.close();

    // The local name climbs out of its folder: only "x.jpg" counts.
    AddImgArticulos(9801, dir.path() + QStringLiteral("/a/b/../../x.jpg"));
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_ArtImagenes, FileName, FileNameServer, Id_Usuario, Estado FROM Articulos_Imagenes "
                       "WHERE Id_Articulo = 9801"));
    ASSERT_TRUE(q.next());
    const Fila r(q.record());
    EXPECT_EQ(r.s("FileName"), QStringLiteral("x.jpg"));
    const QString servidor = r.s("FileNameServer");
    // The article id is padded to ten digits, so 9801 becomes 0000009801. What stands between the
    // @ and the final _x.jpg is left open here.
    EXPECT_TRUE(servidor.startsWith(QStringLiteral("_DBsFiles/1A0000009801@"))) << servidor.toStdString();
    EXPECT_TRUE(servidor.endsWith(QStringLiteral("_x.jpg"))) << servidor.toStdString();
    EXPECT_FALSE(servidor.contains(QStringLiteral("..")));
    EXPECT_TRUE(EsNombreArchivoServidorValido(servidor));
    EXPECT_EQ(r.i64("Id_Usuario"), 1);
    EXPECT_EQ(r.i64("Estado"), 20);
    // A second row would mean that one call stored the picture twice.
    EXPECT_FALSE(q.next());

    QString local;
    GetImgArticuloByIdImg(qint32(r.i64("Id_ArtImagenes")), local);
    ASSERT_FALSE(local.isEmpty());
    // The local copy takes its name from FileName, not from the longer FileNameServer.
    EXPECT_EQ(QFileInfo(local).fileName(), QStringLiteral("x.jpg"));
    EXPECT_EQ(QFileInfo(local).absolutePath(), QFileInfo(CarpetaPrivadaDocumentos()).absoluteFilePath());
    QFile leido(local);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), Jpeg());
    leido.close();
    // The copy lies in the private documents folder, not in the temporary one that QTemporaryDir
    // deletes, so the test removes it itself.
    QFile::remove(local);
}

TEST_F(AnexosArticulo, SinArchivoONombreNoSeGuardaNada)
{
    // One count of the whole table covers the four calls below, whichever article a stray row
    // might name.
    const qint64 antes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM Articulos_Imagenes"));
    AddImgArticulos(9801, QStringLiteral("/no/existe/foto.jpg"));
    AddImgArticulos(9801, QString());
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("y.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    // The file exists this time, so the id 0 is the only reason to store nothing. Like the missing
    // file and the empty name, it ends quietly, without an exception.
    AddImgArticulos(0, f.fileName());
    // The server refuses to write the file: no row names it.
    InyectarFalla(QStringLiteral("SELECT"), QStringLiteral("ArchivoServidorTmp"));
    EXPECT_THROW(AddImgArticulos(9802, f.fileName()), DbError);
    // Lifted before the count, so that this SELECT runs with no fault armed.
    QuitarFallasInyectadas();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Articulos_Imagenes")), antes);
}

TEST_F(AnexosArticulo, ImagenesQueNoSeTraen)
{
    // No file is sent for these rows, so 9501 names one the server does not have. State 20 is the
    // one AddImgArticulos stores; 9502 differs by its state 3, and 9503 by a name that climbs out
    // of _DBsFiles.
    Exec(QStringLiteral("INSERT INTO Articulos_Imagenes (Id_ArtImagenes, Id_Articulo, FileName, FileNameServer, "
                        "Id_Usuario, Estado) VALUES "
                        "(9501, 9802, 'perdida.jpg', '_DBsFiles/1A0000009802@1_perdida.jpg', 1, 20), "
                        "(9502, 9802, 'baja.jpg', '_DBsFiles/1A0000009802@2_baja.jpg', 1, 3), "
                        "(9503, 9802, 'passwd', '_DBsFiles/../../../etc/passwd', 1, 20)"));
    // A true error expects an ErrorAlUsuario, a false one a quiet return. Both must leave the
    // local name empty.
    struct Caso {
        const char* nombre;
        qint32 id;
        bool error;
    };
    const Caso casos[] = {
        {"el servidor no puede leer el archivo", 9501, true},
        {"imagen dada de baja", 9502, false},
        {"nombre fuera del almacén", 9503, true},
        {"imagen inexistente", 9599, false},
        {"id 0", 0, false},
    };
    const QStringList antes = QDir(CarpetaPrivadaDocumentos()).entryList(QDir::Files);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Filled beforehand, so the check after the call proves that the name is cleared even when
        // the function throws.
        QString local = QStringLiteral("resto");
        if (c.error) {
            // ADD_FAILURE does not stop the loop, so the remaining cases still run. An exception
            // of another type is not caught here and fails the test.
            try {
                GetImgArticuloByIdImg(c.id, local);
                ADD_FAILURE() << "sin error";
            } catch (const ErrorAlUsuario& e) {
                EXPECT_TRUE(e.text().startsWith(kErrArchivoServidorIlegible)) << e.text().toStdString();
            }
        } else {
            GetImgArticuloByIdImg(c.id, local);
        }
        EXPECT_EQ(local, QString());
    }
    // No empty copy was left behind.
    EXPECT_EQ(QDir(CarpetaPrivadaDocumentos()).entryList(QDir::Files), antes);
}

TEST_F(AnexosArticulo, Vehiculos)
{
    struct CasoCant {
        QString ids;
        qint32 cant;
    };
    // Only ids that exist are counted, so 9001,9999 gives 1. Blanks around an id are accepted. The
    // empty list has to give 0 without reaching SQL as IN (), which MySQL does not accept.
    for (const CasoCant& c : {CasoCant{QStringLiteral("9001,9002"), 2}, CasoCant{QStringLiteral(" 9002 "), 1},
                              CasoCant{QStringLiteral("9001,9999"), 1}, CasoCant{QString(), 0}}) {
        SCOPED_TRACE(c.ids.toStdString());
        EXPECT_EQ(GetCantVehiculosWhereIdsIN(c.ids), c.cant);
    }
    // A list is refused with an exception, not counted as 0. The last one holds no SQL words, but
    // MySQL would read it as a hexadecimal number, so it is refused as well.
    for (const QString& mala :
         {QStringLiteral("9001) OR (1=1"), QStringLiteral("9001;DROP TABLE Vehiculos"), QStringLiteral("0x2331")}) {
        SCOPED_TRACE(mala.toStdString());
        EXPECT_THROW(GetCantVehiculosWhereIdsIN(mala), SqlTextoRechazado);
    }

    QString motor = "x", despacho = "x", chasis = "x", patente = "x", modelo = "x", color = "x";
    // The six out parameters are all QString, so two of them swapped would still compile. Each is
    // compared with a different value to catch that.
    ASSERT_TRUE(GetDatosVehiculo(9001, motor, despacho, chasis, patente, modelo, color));
    EXPECT_EQ(patente, QStringLiteral("AE123CD"));
    EXPECT_EQ(chasis, QStringLiteral("8AJ'HA3CD0K1234"));
    EXPECT_EQ(motor, QStringLiteral("M-1GD-2219"));
    EXPECT_EQ(despacho, QStringLiteral("24001IC04000123K"));
    EXPECT_EQ(modelo, QStringLiteral("Hilux 2.8 SRX"));
    EXPECT_EQ(color, QStringLiteral("Blanco"));
    for (qint32 id : {9999, 0}) {
        SCOPED_TRACE(id);
        // Refilled for each id, because the previous call has left them empty. The joined text
        // below is empty only when all six were cleared.
        motor = despacho = chasis = patente = modelo = color = QStringLiteral("x");
        EXPECT_FALSE(GetDatosVehiculo(id, motor, despacho, chasis, patente, modelo, color));
        EXPECT_EQ(motor + despacho + chasis + patente + modelo + color, QString());
    }

    struct CasoExiste {
        const char* nombre;
        bool porChasis;
        QString numero;
        bool existe;
    };
    // The numbers must be compared as plain values. Pasted raw between quotes, the third would
    // close the quote and match every row, and the last would escape the closing quote. An empty
    // chassis and the numbers of deleted vehicles count as not existing.
    const CasoExiste casos[] = {
        {"chasis con apóstrofo", true, QStringLiteral("8AJ'HA3CD0K1234"), true},
        {"chasis de un borrado", true, QStringLiteral("CH-BORRADO"), false},
        {"chasis con comilla que cierra", true, QStringLiteral("x' OR '1'='1"), false},
        {"chasis vacío", true, QString(), false},
        {"motor", false, QStringLiteral("M-1GD-2219"), true},
        {"motor de un borrado", false, QStringLiteral("M-BORRADO"), false},
        {"motor con barra invertida", false, QStringLiteral("M-1GD-2219\\"), false},
    };
    for (const CasoExiste& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.porChasis ? ChkVehiculoExistsByChasis(c.numero) : ChkVehiculoExistsByMotor(c.numero), c.existe);
    }
}

TEST_F(AnexosArticulo, ColumnasSueltasDelArticulo)
{
    // Article 9801 has a value in each column read here and 9802 is its empty counterpart: NULL
    // comes back as 0, and a missing location as an empty text.
    EXPECT_EQ(GetIdArticuloBase(9801), 9802);
    EXPECT_EQ(GetIdArticuloBase(9802), 0); // NULL
    EXPECT_DOUBLE_EQ(GetCantidadXPaqueteArticulo(9801), 12);
    EXPECT_DOUBLE_EQ(GetCantidadXPaqueteArticulo(9802), 0);
    EXPECT_TRUE(EsArticuloEnOferta(9801));
    EXPECT_FALSE(EsArticuloEnOferta(9802));
    EXPECT_EQ(GetUbicacionFisica(9801), QStringLiteral("Estante 4B"));
    EXPECT_EQ(GetUbicacionFisica(9802), QString());
    EXPECT_EQ(GetIdTasaIVAArt(9801), 5);
    EXPECT_EQ(GetIdTasaIVAArt(9802), 0); // NULL
    EXPECT_DOUBLE_EQ(GetCostoUltCompraArticuloDeTabla(9801), 80);
    EXPECT_TRUE(ArticuloTieneMesaje(9801));
    EXPECT_FALSE(ArticuloTieneMesaje(9802)); // annulled
    EXPECT_FALSE(ArticuloTieneMesaje(9803)); // deleted
    EXPECT_TRUE(ArticuloTieneReemplazo(9801));
    EXPECT_FALSE(ArticuloTieneReemplazo(9802)); // deleted

    // Id 0 reads nothing.
    RegistrarSentencias();
    EXPECT_EQ(GetIdArticuloBase(0), 0);
    EXPECT_DOUBLE_EQ(GetCantidadXPaqueteArticulo(0), 0);
    EXPECT_FALSE(EsArticuloEnOferta(0));
    EXPECT_FALSE(ArticuloTieneMesaje(0));
    EXPECT_FALSE(ArticuloTieneReemplazo(0));
    EXPECT_EQ(GetUbicacionFisica(0), QString());
    EXPECT_EQ(GetIdTasaIVAArt(0), 0);
    EXPECT_DOUBLE_EQ(GetCostoUltCompraArticuloDeTabla(0), 0);
    EXPECT_EQ(GetCodConjuntoArt(0), 0);
    // The return values alone would not prove this, since a missing row can give 0 too. The empty
    // record shows that no statement was sent for any of the calls above.
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
}

TEST_F(AnexosArticulo, ConjuntosYCantidadesPorRubro)
{
    EXPECT_EQ(GetIdConjuntoArtCodCero(1), 9701); // the annulled 9700 is skipped
    EXPECT_EQ(GetIdConjuntoArtCodCero(2), 9703);
    EXPECT_EQ(GetIdConjuntoArtCodCero(3), 0);
    EXPECT_EQ(GetCodConjuntoArt(9702), 15);
    EXPECT_EQ(GetCodConjuntoArt(9704), 0); // a code that is no number
    // A missing set also gives 0, so callers cannot tell it from a code that is no number.
    EXPECT_EQ(GetCodConjuntoArt(99999), 0);

    struct Caso {
        QString set;
        qint32 cant;
    };
    // The set takes single numbers, lists and ranges. 702-700 must give the same 2 as 700-702,
    // although a plain BETWEEN 702 AND 700 matches nothing in SQL.
    const Caso casos[] = {
        {QStringLiteral("700-702"), 2},                                 // both companies; annulled and deleted left out
        {QStringLiteral("703,700"), 2}, {QStringLiteral("702-700"), 2}, // a range written high to low
        {QStringLiteral(" 701 "), 1},   {QString(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.set.toStdString());
        EXPECT_EQ(GetCantidadArticulosXRubros(c.set), c.cant);
    }
    for (const QString& malo :
         {QStringLiteral("700;DELETE FROM Articulos"), QStringLiteral("1-"), QStringLiteral("abc")}) {
        SCOPED_TRACE(malo.toStdString());
        try {
            GetCantidadArticulosXRubros(malo);
            ADD_FAILURE() << "aceptado";
        } catch (const ErrorAlUsuario& e) {
            // The message ends with the rejected set exactly as it was given.
            EXPECT_EQ(e.text(), kErrConjuntoRubros + malo);
        }
    }
}

TEST_F(AnexosArticulo, PrecioDeListaEspecialEnCeroYUltimaCompraSinCompras)
{
    // Both articles are in the same list, so only the price, 0 or 45.5, separates the two results.
    Exec(QStringLiteral("INSERT INTO ListasPreciosEspecialesArticulos (Id_ListaPrecioEsp, Id_Articulo, Precio, Estado) "
                        "VALUES (9601, 9801, 0, 20), (9601, 9802, 45.5, 20)"));
    double precio = -1;
    // A price of 0 counts as no special price: the function returns false, yet it has written the
    // 0 over the -1.
    EXPECT_FALSE(GetPrecioFromListaEspecial(9601, 9801, precio));
    EXPECT_EQ(precio, 0);
    EXPECT_TRUE(GetPrecioFromListaEspecial(9601, 9802, precio));
    EXPECT_DOUBLE_EQ(precio, 45.5);
    precio = 7;
    // With list 0 the price is left alone and stays 7. A false result can therefore come with a
    // changed or an unchanged price, and callers must test the result before using it.
    EXPECT_FALSE(GetPrecioFromListaEspecial(0, 9802, precio));
    EXPECT_EQ(precio, 7);

    // Without purchases the text is empty and the amounts are 0, with no exception.
    EXPECT_EQ(GetUltDescuentoCompuestoArticuloCompra(9801, 61), QString());
    EXPECT_EQ(GetUltDescuentoArticuloCompraAEmpresa(9801, 61), 0);
    EXPECT_EQ(GetUltNetoGravadoArticuloCompraAEmpresa(9801, 61), 0);
}
