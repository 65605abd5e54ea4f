/*
 * Turns company, branch and point-of-sale ids into settings keys and reads or writes the values
 * stored there. Reads go through BranchValue for branch defaults or PtoVtaInteger for per-voucher
 * printer choices, while the path and test values open their key directly. InicWRegPtoVta is the
 * one function here that asks for a key to be created, so the point-of-sale setters and getters
 * find nothing until that key exists. The GetIdPtoVta functions at the end combine a branch
 * default with a fallback to the company's first point of sale.
 */
#include "core/data/RegistroEmpresa.h"

#include "core/data/DataModule.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Registry.h"

namespace trv {

QString ClaveSucursal(qint64 IdEntidad, int IdSuc)
{
    // Nothing is inserted after ClaveProducto(), so the product key must already end in its
    // separator. Company 7, branch 2 adds "Ent_7\Suc_2".
    return ClaveProducto() + QStringLiteral("Ent_") + QString::number(IdEntidad) + QStringLiteral("\\Suc_") +
           QString::number(IdSuc);
}

QString ClavePtoVta(qint64 IdEntidad, int IdPtoVta)
{
    return ClaveProducto() + QStringLiteral("Ent_") + QString::number(IdEntidad) + QStringLiteral("\\PtoVta_") +
           QString::number(IdPtoVta);
}

QString PlantillaPDFPath()
{
    // The @ words are left in the text as they are; this function fills in none of them.
    return ProgramFolder() + QStringLiteral("@TIPOCOMPROBANTE/@NROCOMPROBANTE_@FECHACOMPROBANTE_@NOMBRECLIENTE.pdf");
}

namespace {

int BranchValue(qint64 IdEntidad, int IdSuc, const QString& name)
{
    Registry reg;
    // A missing key and a missing value both give 0, which DefaultPtoVta takes as "nothing
    // chosen".
    if (!reg.OpenKey(ClaveSucursal(IdEntidad, IdSuc), false))
        return 0;
    return reg.ReadInteger(name); // 0 when the value is missing
}

QString ProgramFolderWithoutSlash()
{
    QString f = ProgramFolder();
    // The length test keeps a bare "/" whole; a longer folder such as "/a/b/" becomes "/a/b".
    if (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// Opens the point-of-sale key of the active company without creating it.
bool OpenPtoVta(Registry& reg, int IdPtoVta) { return reg.OpenKey(ClavePtoVta(GetIdEntidadActiva(), IdPtoVta), false); }

} // namespace

int GetWRegDefaultIdPtoVtaGral(qint64 IdEntidad, int IdSuc)
{
    // The value name here has no "Gral" ending, unlike the function. Renaming it would lose the
    // choices already stored.
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVta"));
}

int GetWRegDefaultIdPtoVtaFacturacionGral(qint64 IdEntidad, int IdSuc)
{
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVtaFacturacionGral"));
}

int GetWRegDefaultIdPtoVtaFacturacionGralServicios(qint64 IdEntidad, int IdSuc)
{
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVtaFacturacionGralServicios"));
}

int GetWRegDefaultIdPtoVtaFacturacionFEx(qint64 IdEntidad, int IdSuc)
{
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVtaFacturacionFEx"));
}

int GetWRegDefaultIdPtoVtaRemitos(qint64 IdEntidad, int IdSuc)
{
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVtaRemitos"));
}

int GetWRegDefaultIdPtoVtaRecibosX(qint64 IdEntidad, int IdSuc)
{
    return BranchValue(IdEntidad, IdSuc, QStringLiteral("DefaultIdPtoVtaRecibosX"));
}

void InicWRegPtoVta(qint64 IdEntidad, int IdPtoVta, const std::optional<QList<int>>& tiposComprobantes)
{
    // Only nullopt stops the work. An empty list still goes on and offers the four general
    // defaults.
    if (!tiposComprobantes)
        return;
    Registry reg;
    if (!reg.OpenKey(ClavePtoVta(IdEntidad, IdPtoVta), true))
        return;
    // Both helpers fill RegistryEntry by position: a text entry leaves the number 0, and a number
    // entry leaves the text empty.
    auto text = [](const QString& name, const QString& value) {
        return RegistryEntry{name, RegDataType::String, value, 0, {}};
    };
    auto number = [](const QString& name, int value) {
        return RegistryEntry{name, RegDataType::Integer, {}, value, {}};
    };
    // FormsPath is stored without the closing slash, while PDFPath takes ProgramFolder()
    // unchanged.
    QList<RegistryEntry> defaults{
        text(QStringLiteral("FormsPath"), ProgramFolderWithoutSlash()),
        text(QStringLiteral("CtrFE"), ProgramFolder() + QStringLiteral("CertificadoFE.crt")),
        number(QStringLiteral("TestFE"), 0),
        text(QStringLiteral("PDFPath"), ProgramFolder()),
    };
    // Three entries are added per voucher type, so types 1 and 6 give 4 + 2 × 3 = 10 entries,
    // among them "PrnTipoCmpPrev_6" = 1. The names must match those built by the GetWRegPrinter
    // functions.
    for (int tipo : *tiposComprobantes) {
        const QString t = QString::number(tipo);
        defaults << number(QStringLiteral("PrnTipoCmp_") + t, 0) << number(QStringLiteral("PrnTipoCmpPrev_") + t, 1)
                 << number(QStringLiteral("PrnTipoCmpPDF_") + t, 0);
    }
    reg.WriteValues(defaults, true);
}

quint8 GetWRegZoomReportsComprobantes()
{
    Registry reg;
    if (!reg.OpenKey(ClaveProducto(), false))
        return 0;
    // The test is for presence, not for zero, so a stored value is left alone. Writing before
    // reading lets a first call return 100 by the same path as later ones.
    if (!reg.ValueExists(QStringLiteral("ZoomReportsComprobantes")))
        reg.WriteInteger(QStringLiteral("ZoomReportsComprobantes"), 100);
    return quint8(reg.ReadInteger(QStringLiteral("ZoomReportsComprobantes")));
}

namespace {

// A value of the point-of-sale key, written with its default when missing.
int PtoVtaInteger(int IdPtoVta, const QString& name, int defaultValue)
{
    Registry reg;
    if (!OpenPtoVta(reg, IdPtoVta))
        return 0;
    // Checking that the value exists, instead of comparing it with 0, keeps a 0 the user chose
    // from being replaced by a default of 1.
    if (!reg.ValueExists(name))
        reg.WriteInteger(name, defaultValue);
    return reg.ReadInteger(name);
}

} // namespace

int GetWRegPrinterIndexXTipoComp(int IdPtoVta, quint8 TipoC)
{
    // The type number completes the value name: type 6 reads "PrnTipoCmp_6".
    return PtoVtaInteger(IdPtoVta, QStringLiteral("PrnTipoCmp_") + QString::number(TipoC), 0);
}

bool GetWRegPrinterPreviewXTipoComp(int IdPtoVta, quint8 TipoC)
{
    // The stored default is 1, yet a missing key still gives false, because PtoVtaInteger returns
    // 0 before it looks at the default.
    return PtoVtaInteger(IdPtoVta, QStringLiteral("PrnTipoCmpPrev_") + QString::number(TipoC), 1) != 0;
}

bool GetWRegPrinterPDFXTipoComp(int IdPtoVta, quint8 TipoC)
{
    return PtoVtaInteger(IdPtoVta, QStringLiteral("PrnTipoCmpPDF_") + QString::number(TipoC), 0) != 0;
}

void SetWRegFormsPath(int IdPtoVta, const QString& FormsPath)
{
    Registry reg;
    // Without the key the path is dropped silently; the caller gets no sign that nothing was
    // stored.
    if (OpenPtoVta(reg, IdPtoVta))
        reg.WriteString(QStringLiteral("FormsPath"), FormsPath);
}

QString GetWRegFormsPath(int IdPtoVta)
{
    Registry reg;
    // An empty result therefore means the key is missing, since an empty value is replaced by the
    // program folder below.
    if (!OpenPtoVta(reg, IdPtoVta))
        return QString();
    const QString path = reg.ReadString(QStringLiteral("FormsPath"));
    return path.isEmpty() ? ProgramFolder() : path;
}

QString GetWRegFormsPathDef()
{
    Registry reg;
    // This reads the branch key, not a point-of-sale key, so one value serves the whole active
    // branch.
    if (!reg.OpenKey(ClaveSucursal(GetIdEntidadActiva(), GetIdSucursalActiva()), false))
        return QString();
    const QString path = reg.ReadString(QStringLiteral("DefaultFormsPath"));
    return path.isEmpty() ? ProgramFolder() : path;
}

bool GetWRegFETest(int IdPtoVta)
{
    Registry reg;
    if (!OpenPtoVta(reg, IdPtoVta))
        return false;
    return reg.ReadBool(QStringLiteral("TestFE")); // false when the value is missing
}

QString GetWRegPDFPath(int IdPtoVta)
{
    Registry reg;
    if (!OpenPtoVta(reg, IdPtoVta))
        return QString();
    const QString path = reg.ReadString(QStringLiteral("PDFPath"));
    // The template replaces only an empty value; a stored folder is returned as it is, without the
    // file name pattern.
    return path.isEmpty() ? PlantillaPDFPath() : path;
}

void MoverClavesQuorInfo2TRV()
{
    const QString nueva = ClaveProducto();
    // The former key name is derived from the current one by case-sensitive text changes. It must
    // come out different, because the current key is deleted before the move.
    QString vieja = nueva;
    vieja.replace(QStringLiteral("Tarvelon"), QStringLiteral("Quorinfo"), Qt::CaseSensitive);
    vieja.remove(QStringLiteral(" TRV"), Qt::CaseSensitive);
    Registry reg;
    if (!reg.KeyExists(vieja))
        return;
    // The deletion comes after the existence check, so current settings are lost only when there
    // are former ones to take their place. It also keeps the two sets from mixing.
    reg.DeleteKey(nueva);
    reg.MoveKey(vieja, nueva, true);
}

namespace {

// The reader is one of the GetWRegDefault functions. Its 0 means no choice, and only then is the
// company's first point of sale looked up: a stored 4 is returned as 4 without that search.
int DefaultPtoVta(int (*reader)(qint64, int))
{
    const int fromRegistry = reader(GetIdEntidadActiva(), GetIdSucursalActiva());
    return fromRegistry != 0 ? fromRegistry : GetPrimerIdPtoVta(GetIdEntidadActiva());
}

} // namespace

int GetIdPtoVtaGral() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaGral); }
int GetIdPtoVtaFacturacionGral() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaFacturacionGral); }
int GetIdPtoVtaFacturacionGralServicios() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaFacturacionGralServicios); }
int GetIdPtoVtaFacturacionFEx() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaFacturacionFEx); }
int GetIdPtoVtaRemitos() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaRemitos); }
int GetIdPtoVtaRecibosX() { return DefaultPtoVta(GetWRegDefaultIdPtoVtaRecibosX); }

} // namespace trv
