#include "einvoicing/Twsaa.h"

#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/ServiciosSistema.h"
#include "einvoicing/Soap.h"
#include "einvoicing/XmlObject.h"
#include "einvoicing/bindings/LoginCms1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace trv {

// ---- Clock ------------------------------------------------------------------------

namespace {
std::function<QDateTime()>& Reloj()
{
    static std::function<QDateTime()> reloj;
    return reloj;
}
} // namespace

void SetRelojWsaa(std::function<QDateTime()> reloj)
{
    Reloj() = std::move(reloj);
}

QDateTime AhoraWsaa()
{
    return Reloj() ? Reloj()() : QDateTime::currentDateTime();
}

// ---- Token cache -----------------------------------------------------------------

namespace {

constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kCarpetaSoloDueno = kSoloDueno | QFileDevice::ExeOwner;

const QString kClaveToken = QStringLiteral("Token");
const QString kClaveSign = QStringLiteral("Sign");
const QString kClaveExpiration = QStringLiteral("Expiration");

QString FormatoFechaHoraToken()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f + QStringLiteral(" HH:mm:ss");
}

} // namespace

QString CarpetaTokens()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    const QString carpeta = QDir(base).absoluteFilePath(QStringLiteral("trv"));
    if (!QDir().mkpath(carpeta) || !QFile::setPermissions(carpeta, kCarpetaSoloDueno))
        throw AppError(QStringLiteral("No se pudo preparar la carpeta de credenciales %1.").arg(carpeta));
    return carpeta + QLatin1Char('/');
}

QString ArchivoTokens(const QString& cuit)
{
    for (QChar c : cuit) {
        const bool permitido = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!permitido)
            throw AppError(QStringLiteral("El CUIT \"%1\" no sirve para nombrar el archivo de credenciales.").arg(cuit));
    }
    return CarpetaTokens() + QStringLiteral("trvARCA") + cuit + QStringLiteral(".tmp");
}

QString FechaHoraTokenStr(const QDateTime& fechaHora)
{
    return QLocale().toString(fechaHora, FormatoFechaHoraToken());
}

QDateTime StrFechaHoraToken(const QString& texto)
{
    return QLocale().toDateTime(texto.trimmed(), FormatoFechaHoraToken());
}

EntradaToken LeerEntradaToken(const QString& archivo, const QString& servicio)
{
    EntradaToken e;
    for (const auto& [clave, valor] : IniFile(archivo).ReadSection(servicio)) {
        if (clave.compare(kClaveToken, Qt::CaseInsensitive) == 0)
            e.Token = valor;
        else if (clave.compare(kClaveSign, Qt::CaseInsensitive) == 0)
            e.Sign = valor;
        else if (clave.compare(kClaveExpiration, Qt::CaseInsensitive) == 0)
            e.Expiration = StrFechaHoraToken(valor);
    }
    return e;
}

void GuardarEntradaToken(const QString& archivo, const QString& servicio, const EntradaToken& e)
{
    // Created private before anything is written; the replacement keeps the
    // permissions of the file it replaces.
    if (!QFile::exists(archivo)) {
        QFile nuevo(archivo);
        if (!nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloDueno) && !QFile::exists(archivo))
            throw AppError(QStringLiteral("No se pudo crear el archivo de credenciales %1: %2")
                               .arg(archivo, nuevo.errorString()));
    }
    if (!QFile::setPermissions(archivo, kSoloDueno))
        throw AppError(QStringLiteral("No se pudo proteger el archivo de credenciales %1.").arg(archivo));
    IniFile(archivo).WriteStrings(servicio, {{kClaveToken, e.Token},
                                             {kClaveSign, e.Sign},
                                             {kClaveExpiration, FechaHoraTokenStr(e.Expiration)}});
    QFile::setPermissions(archivo, kSoloDueno);
}

// ---- Signing ------------------------------------------------------------------

TOpenSSL::TOpenSSL() : FPath(ProgramFolder()) {}

QString TOpenSSL::Programa() const
{
    const QString propio = FPath + QStringLiteral("openssl");
    if (QFileInfo::exists(propio))
        return propio;
    const QString delSistema = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    return delSistema.isEmpty() ? propio : delSistema;
}

QString TOpenSSL::TicketAcceso(const QString& aService)
{
    TTicketAcceso t(kPlantillaTicketAcceso);
    const QDateTime ahora = AhoraWsaa();
    t.SetUniqueId(int(QRandomGenerator::global()->bounded(2147483647u)));
    t.SetgenerationTime(ahora.addSecs(-kHorasValidezToken * 3600));
    t.SetexpirationTime(ahora.addSecs(kHorasValidezToken * 3600));
    t.Setservice(aService);
    return t.XMLContent();
}

void TOpenSSL::CrearArchivoXml(const QString& aNombreArchivo, const QString& aService)
{
    QFile f(aNombreArchivo);
    const QByteArray texto = TicketAcceso(aService).toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size())
        throw AppError(QStringLiteral("No se pudo escribir el ticket de acceso %1.").arg(aNombreArchivo));
}

QStringList TOpenSSL::GetCmdLine()
{
    FAContenido = FTempPath + QStringLiteral("ticket.xml");
    FACms = FTempPath + QStringLiteral("ticket.cms");
    QFile salida(FACms);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloDueno))
        throw AppError(QStringLiteral("No se pudo crear el archivo temporal %1.").arg(FACms));
    salida.close();
    CrearArchivoXml(FAContenido, FServicio);
    return {QStringLiteral("cms"),     QStringLiteral("-sign"),  QStringLiteral("-in"),
            FAContenido,               QStringLiteral("-out"),   FACms,
            QStringLiteral("-signer"), FCertificado,             QStringLiteral("-inkey"),
            FClavePrivada,             QStringLiteral("-nodetach")};
}

bool TOpenSSL::Execute(const QString& aCertificado, const QString& aClavePrivada, const QString& aServicio,
                       QString& Resultado)
{
    Resultado.clear();
    FErrorDesc.clear();
    FServicio = aServicio;
    auto conCarpeta = [this](const QString& ruta) {
        return (ruta.isEmpty() || ruta.contains(QLatin1Char('/'))) ? ruta : FPath + ruta;
    };
    FCertificado = conCarpeta(aCertificado);
    FClavePrivada = conCarpeta(aClavePrivada);
    if (!QFileInfo(FCertificado).isFile()) {
        FErrorDesc = kMsgNoCertificado.arg(FCertificado);
        return false;
    }
    if (!QFileInfo(FClavePrivada).isFile()) {
        FErrorDesc = kMsgNoClavePrivada.arg(FClavePrivada);
        return false;
    }
    try {
        // A folder of our own (0700): the ticket and the signed output are
        // removed with it, whatever happens.
        QTemporaryDir carpeta(GetWindowsTempDir() + QStringLiteral("trvcms-XXXXXX"));
        if (!carpeta.isValid())
            throw AppError(QStringLiteral("No se pudo crear la carpeta temporal: %1").arg(carpeta.errorString()));
        FTempPath = carpeta.path() + QLatin1Char('/');
        const QStringList argumentos = GetCmdLine();
        const QString programa = Programa();
        const ProgramResult r = UserSeam().startProgram(programa, argumentos, true);
        if (!r.started) {
            FErrorDesc = kMsgNoInicioOpenSSL.arg(programa);
            return false;
        }
        QString firmado;
        QFile salida(FACms);
        if (r.exitCode == 0 && salida.open(QIODevice::ReadOnly)) {
            QStringList lineas = QString::fromLatin1(salida.readAll()).split(QLatin1Char('\n'));
            for (QString& l : lineas)
                if (l.endsWith(QLatin1Char('\r')))
                    l.chop(1);
            const QString todo = lineas.join(QStringLiteral("\r\n"));
            const QString marca = QStringLiteral("Content-Transfer-Encoding: base64");
            const int pos = todo.indexOf(marca);
            if (pos >= 0)
                firmado = todo.mid(pos + marca.size()).trimmed();
        }
        if (firmado.isEmpty()) {
            FErrorDesc = kMsgErrorEncriptacion;
            return false;
        }
        Resultado = firmado;
        return true;
    } catch (const AppError& e) {
        FErrorDesc = kMsgErrorEncriptacion + QStringLiteral(": ") + e.text();
        return false;
    }
}

// ---- Login client ----------------------------------------------------------------

Iwsaa::~Iwsaa() = default;

QString Twsaa::GetTokensFileName() const
{
    return ArchivoTokens(FCuit);
}

bool Twsaa::Falla(int codigo, const QString& texto)
{
    FErrorCode = codigo;
    FErrorDesc = texto;
    return false;
}

bool Twsaa::TokenValido(const QString& Servicio)
{
    EntradaToken e;
    try {
        const QString archivo = GetTokensFileName();
        if (!QFile::exists(archivo))
            return false;
        e = LeerEntradaToken(archivo, Servicio);
    } catch (const AppError&) {
        return false;
    }
    FToken = e.Token;
    FSign = e.Sign;
    FExpiration = e.Expiration;
    return !e.Token.isEmpty() && !e.Sign.isEmpty() && e.Expiration.isValid()
        && e.Expiration.addSecs(-kHorasValidezToken * 3600) < AhoraWsaa();
}

void Twsaa::DeleteTokenFile()
{
    try {
        QFile::remove(GetTokensFileName());
    } catch (const AppError&) {
        // no file can belong to such a CUIT
    }
}

bool Twsaa::GenerarCms(QString& cms)
{
    TOpenSSL firmante;
    if (firmante.Execute(FCertificado, FClavePrivada, FServicio, cms))
        return true;
    return Falla(-1, firmante.ErrorDesc());
}

void Twsaa::ResponseService(const QString&, const QByteArray& SOAPResponse)
{
    FXMLResponse = SOAPResponse;
}

bool Twsaa::Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL,
                  const QString& Servicio)
{
    FServicio = Servicio;
    FCertificado = Certificado;
    FClavePrivada = ClavePrivada;
    FErrorCode = 0;
    FErrorDesc.clear();
    FXMLResponse.clear();
    FURL = URL.isEmpty() ? DireccionLoginPrueba() : URL;

    QString archivo;
    try {
        archivo = GetTokensFileName();
    } catch (const AppError& e) {
        return Falla(-1, e.text());
    }
    if (TokenValido(Servicio) && AhoraWsaa() < FExpiration)
        return true;

    try {
        auto proxy = std::make_shared<soap::ProxySoap>();
        proxy->OnAfterExecute = [this](const QString& metodo, const QByteArray& respuesta) {
            ResponseService(metodo, respuesta);
        };
        QString cms;
        if (!GenerarCms(cms))
            return false;
        const QString respuesta = GetLoginCMS(false, FURL, proxy)->loginCms(cms);
        std::optional<TRespTicketAcceso> leido;
        try {
            leido.emplace(respuesta);
        } catch (const AppError& e) {
            throw AppError(QStringLiteral("El ticket de acceso que devolvió loginCms es inválido: %1").arg(e.text()));
        }
        TRespTicketAcceso& ticket = *leido;
        const QString token = ticket.token();
        const QString sign = ticket.sign();
        if (token.isEmpty() || sign.isEmpty())
            return Falla(-1, kMsgSinCredenciales);
        FToken = token;
        FSign = sign;
        FExpiration = AhoraWsaa().addSecs(kHorasValidezToken * 3600);
        GuardarEntradaToken(archivo, Servicio, {FToken, FSign, FExpiration});
        return true;
    } catch (const soap::SoapFault& f) {
        return Falla(f.codigoNumerico(), f.text());
    } catch (const AppError& e) {
        return Falla(-1, e.text());
    } catch (const std::exception& e) {
        return Falla(-1, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace trv
