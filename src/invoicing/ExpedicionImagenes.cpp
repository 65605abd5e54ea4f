/*
 * Takes the images waiting in a folder into a store on the server and keeps the database rows and
 * the stage's flag in step with them. The settings give the folder, its JPEG files are listed, and
 * the intake reads them, gives each an unused store name, stores the bytes, then writes rows and
 * flag in one transaction before it deletes the local files. Fetching goes the other way, from a
 * row to a private local copy. Deleting marks the row with state 22 and works the flag out again
 * from the rows left. The flag pair ChkImagenes / ChkScanDocumentoExpreso is picked by EsDocumento
 * throughout.
 */
#include "invoicing/ExpedicionImagenes.h"

#include "core/data/ArchivosServidor.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "invoicing/ExpedicionEstados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace trv {

const ColumnMap<TRExpImagen>& ColumnasExpImagenes()
{
    using R = TRExpImagen;
    // Built once, at the first call. Reading a row and inserting one both go through this map, so
    // a new field of the struct has to be listed here to be loaded or saved.
    static const ColumnMap<R> m(QStringLiteral("ExpedicionComprobantesEstadosExp_Imagenes"),
                                {
                                    Col("Id_ExpCompEstImg", &R::IdExpCompEstImg).clave(),
                                    Col("Id_ExpCompEstados", &R::IdExpCompEstados),
                                    Col("EsDocumento", &R::EsDocumento),
                                    Col("FileName", &R::FileName).maximo(80),
                                    Col("FileNameServer", &R::FileNameServer).maximo(180),
                                    Col("Id_Usuario", &R::IdUsuario),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

QString CarpetaImagenesExpedicion()
{
    QString c = LeerINIStr(SeccionIniSistema(), kIniExpedicionImgDir);
    // An empty setting has to stay empty: with the slash added below it would become "/", the root
    // folder.
    if (c.isEmpty())
        return c;
    // A path typed as C:\fotos comes out as C:/fotos/.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c;
}

bool EsArchivoJpeg(const QString& Nombre)
{
    return Nombre.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           Nombre.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

QStringList ListarImagenesCarpeta(const QString& Carpeta)
{
    // Read through the system so its reason reaches the user.
    DIR* d = ::opendir(QFile::encodeName(Carpeta).constData());
    if (!d) {
        // errno is saved before the text is built, since the calls that build it may overwrite it.
        const int err = errno;
        throw ErrorAlUsuario(kCarpetaImagenesIlegible + Carpeta + QStringLiteral(" : ") +
                             QString::fromLocal8Bit(std::strerror(err)));
    }
    QStringList nombres;
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        // The dot test drops "." and ".." as well as hidden files.
        if (n.startsWith(QLatin1Char('.')) || !EsArchivoJpeg(n))
            continue;
        // A folder named like an image, say "viejas.jpg", passes the extension test and is left
        // out here.
        if (QFileInfo(QDir(Carpeta).filePath(n)).isFile())
            nombres.append(n);
    }
    ::closedir(d);
    // readdir gives no order, so sorting comes before the limit: with 300 images the first 255 by
    // name are returned.
    nombres.sort();
    QStringList rutas;
    for (const QString& n : nombres) {
        if (rutas.size() >= kMaxImagenesExpedicion)
            break;
        rutas.append(QDir(Carpeta).filePath(n));
    }
    return rutas;
}

// Id 42 is padded to 00042, while 1234567 is kept whole, because rightJustified does not cut.
// Photos and documents differ by "_Img" and "_ImgDoc", so both can use the same n. A change of
// format must also be made in the pattern of EsNombreServidorImagenExp, or BajarImagenExp will
// refuse the new names.
QString NombreServidorImagenExp(qint64 IdExpComp, qint64 IdExpCompEstados, bool EsDocumento, int n)
{
    // The schema first: every company of the server shares the store, and
    // their companies and dispatch ids repeat.
    return CarpetaArchivosServidor + Valor<QString>(QStringLiteral("SELECT DATABASE();")) + QLatin1Char('@') +
           GetIdEntidadActivaStr() + QStringLiteral("ExpComImg") +
           QString::number(IdExpComp).rightJustified(5, QLatin1Char('0')) + QLatin1Char('@') +
           QString::number(IdExpCompEstados) + QStringLiteral("_Img") +
           (EsDocumento ? QStringLiteral("Doc") : QString()) + QString::number(n) + QStringLiteral(".jpg");
}

bool EsNombreServidorImagenExp(const QString& Nombre)
{
    static const QRegularExpression patron(QStringLiteral(
        "^_DBsFiles/[A-Za-z0-9_]{1,64}@[0-9]{1,19}ExpComImg[0-9]{5,19}@[0-9]{1,19}_Img(Doc)?[0-9]{1,9}\\.jpg$"));
    return patron.match(Nombre).hasMatch() && EsNombreArchivoServidorValido(Nombre);
}

QList<TRExpImagen> ImagenesEstadoExp(qint64 IdExpCompEstados, bool EsDocumento)
{
    QList<TRExpImagen> l;
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT * "),
        QStringLiteral("FROM ExpedicionComprobantesEstadosExp_Imagenes "),
        QStringLiteral("WHERE NOT(Estado = 22)AND ") + (EsDocumento ? QString() : QStringLiteral("NOT ")) +
            QStringLiteral("EsDocumento AND (Id_ExpCompEstados = ") + N(IdExpCompEstados) + QStringLiteral(")"),
        QStringLiteral("ORDER BY Id_ExpCompEstImg;"),
    }));
    while (q.next()) {
        TRExpImagen i;
        ColumnasExpImagenes().leer(q.record(), i);
        l.append(i);
    }
    return l;
}

namespace {

// Must choose the same way as PonerBandera, which sets the field of that name in the struct.
QString ColumnaBandera(bool EsDocumento)
{
    return EsDocumento ? QStringLiteral("ChkScanDocumentoExpreso") : QStringLiteral("ChkImagenes");
}

// Changes the E it is given before the table is written, so callers pass a copy and keep their own
// row until the commit.
void PonerBandera(TRExpCompEstado& E, bool EsDocumento, bool Valor)
{
    (EsDocumento ? E.ChkScanDocumentoExpreso : E.ChkImagenes) = Valor;
    Conexion().exec(ColumnasExpCompEstado().update(E, {ColumnaBandera(EsDocumento)}));
}

// A name neither registered nor present in the store.
bool NombreLibre(const QString& Nombre)
{
    if (Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp_Imagenes "
                                     "WHERE (FileNameServer = ") +
                      StrMySqlStr(Nombre) + QStringLiteral(");")) > 0)
        return false;
    return Valor<QVariant>(QStringLiteral("SELECT LOAD_FILE(") + StrMySqlStr(Nombre) + QStringLiteral(") IS NULL;"))
        .toBool();
}

} // namespace

int GuardarImagenesExp(TRExpCompEstado& E, bool EsDocumento, const QStringList& Archivos, const TPreguntasPantalla& P)
{
    // All files are read into memory before anything is stored, so one that cannot be opened stops
    // the intake with nothing written.
    struct Leido {
        QString ruta;
        QByteArray bytes;
    };
    std::vector<Leido> leidos;
    for (const QString& ruta : Archivos) {
        const QFileInfo fi(ruta);
        if (ruta.isEmpty() || !fi.isFile())
            continue;
        if (fi.size() > kMaxBytesImagenExpedicion) {
            P.Aviso(MsgKind::Error, kImagenExpedicionGrande + fi.fileName());
            continue;
        }
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorAlUsuario(QStringLiteral("No se puede leer la imagen ") + ruta + QStringLiteral(" : ") +
                                 f.errorString());
        // One byte over the limit is asked for, so a file that grew after the size test above is
        // noticed by its length, without reading the rest of it.
        leidos.push_back({ruta, f.read(kMaxBytesImagenExpedicion + 1)});
        if (leidos.back().bytes.size() > kMaxBytesImagenExpedicion) {
            P.Aviso(MsgKind::Error, kImagenExpedicionGrande + fi.fileName());
            leidos.pop_back();
        }
    }
    if (leidos.empty())
        return 0;

    // The numbers follow those the stage row already used for this kind.
    int n = int(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp_Imagenes "
                                             "WHERE (Id_ExpCompEstados = ") +
                              N(E.IdExpCompEstados) + QStringLiteral(")AND(EsDocumento = ") + N(EsDocumento ? 1 : 0) +
                              QStringLiteral(");")));
    std::vector<TRExpImagen> filas;
    for (const Leido& l : leidos) {
        QString nombre;
        // The count above includes deleted rows, so with 3 rows, one of them deleted, the first
        // try is 4, and 5 if that is taken. n runs on from file to file, which keeps the names of
        // one batch apart although their rows are not inserted yet.
        do {
            ++n;
            nombre = NombreServidorImagenExp(E.IdExpComp, E.IdExpCompEstados, EsDocumento, n);
        } while (!NombreLibre(nombre));
        GuardarArchivoServidor(nombre, l.bytes);
        TRExpImagen i;
        i.IdExpCompEstados = E.IdExpCompEstados;
        i.EsDocumento = EsDocumento;
        i.FileName = QStringLiteral("Img%1.jpg").arg(n);
        i.FileNameServer = nombre;
        i.IdUsuario = UsuarioActivo.IdUsuario;
        i.Estado = 20;
        filas.push_back(i);
    }

    // The flag is set on a copy; if the transaction raises, the caller's E still matches the
    // table.
    TRExpCompEstado nuevo = E;
    {
        Transaccion t;
        for (const TRExpImagen& i : filas)
            Conexion().exec(ColumnasExpImagenes().insert(i));
        PonerBandera(nuevo, EsDocumento, true);
        t.Confirmar();
    }
    E = nuevo;
    // Reached only after the commit: until then the local files are what a new attempt would read.
    for (const Leido& l : leidos)
        QFile::remove(l.ruta);
    return int(filas.size());
}

QString BajarImagenExp(const TRExpImagen& I)
{
    // The name comes from a table row, so it is checked before it is used to read a file on the
    // server.
    if (!EsNombreServidorImagenExp(I.FileNameServer))
        throw ErrorAlUsuario(kErrArchivoServidorIlegible + I.FileNameServer);
    const QByteArray bytes = LeerArchivoServidor(I.FileNameServer);
    // FileName repeats between stages and between photos and documents ("Img1.jpg"), so the row id
    // in front keeps the local copies apart.
    return EscribirCopiaPrivada(CarpetaPrivadaDocumentos(),
                                QString::number(I.IdExpCompEstImg) + QLatin1Char('_') + NombreLocalSeguro(I.FileName),
                                bytes);
}

// The row is kept and the stored file is not touched here, so its number still counts when
// GuardarImagenesExp looks for the next one.
void BorrarImagenExp(const TRExpImagen& I, TRExpCompEstado& E)
{
    TRExpCompEstado nuevo = E;
    {
        Transaccion t;
        Conexion().exec(Lineas(
            {QStringLiteral("UPDATE ExpedicionComprobantesEstadosExp_Imagenes "), QStringLiteral("  SET Estado:= 22"),
             QStringLiteral("WHERE (Id_ExpCompEstImg = ") + N(I.IdExpCompEstImg) + QStringLiteral(");")}));
        // Counted after the UPDATE, so the image just marked is left out: deleting the last photo
        // gives 0 and clears the flag, while documents do not count for it.
        const bool quedan =
            Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp_Imagenes "
                                         "WHERE NOT(Estado = 22)AND(Id_ExpCompEstados = ") +
                          N(I.IdExpCompEstados) + QStringLiteral(")AND(EsDocumento = ") + N(I.EsDocumento ? 1 : 0) +
                          QStringLiteral(");")) > 0;
        PonerBandera(nuevo, I.EsDocumento, quedan);
        t.Confirmar();
    }
    E = nuevo;
}

} // namespace trv
