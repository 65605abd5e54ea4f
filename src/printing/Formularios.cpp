#include "printing/Formularios.h"

#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniFile.h"
#include "core/settings/LogFalla.h"
#include "core/text/Textos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace trv {

TRegistroFormularioV21 RegistroFormulario;
QString NomArchFormsINI = QStringLiteral("Forms.ini");

namespace {

// Form files are only read; the V1 rewrite alone writes one (through a
// file saved beside it), so a read-only forms folder still prints.
constexpr QIODevice::OpenMode kLectura = QIODevice::ReadOnly | QIODevice::ExistingOnly;

// Outcome of the V1 rewrite, for the opener to say nothing twice.
enum class Conversion { Hecha, NoEsV1, SinAcceso, Danada, NoGuardada };

Conversion ConvertirV1(const QString& nombre, TRegistroFormularioV21& reg)
{
    QByteArray bytes;
    qint64 tam = 0;
    {
        QFile f(nombre);
        if (!f.open(kLectura))
            return Conversion::SinAcceso;
        tam = f.size();
        bytes = f.read(kTamRegFormV1);
    }
    // The tag first: it stands at the same place in every layout, and a file
    // without a readable "V1" tag is not one to rewrite.
    if (bytes.size() < 3 || bytes.at(0) != 2 || bytes.mid(1, 2) != "V1")
        return Conversion::NoEsV1;
    // A "V1" file longer than a record holds more than the record: rewriting
    // it from the record alone would lose the rest.
    if (tam != kTamRegFormV1 || bytes.size() != kTamRegFormV1)
        return Conversion::Danada;
    VaciarRegistroFormulario(reg);
    try {
        DecodificarFormulario(bytes, TVersionFrm::V1, nombre, reg);
    } catch (const AppError&) {
        return Conversion::Danada;
    }
    reg.Version = QStringLiteral("V2");
    reg.LargoMaxDescripcionCpto = 120;
    reg.EsMultiPage = false;
    const QByteArray v2 = CodificarFormulario(reg, TVersionFrm::V2);
    QSaveFile out(nombre);
    if (!out.open(QIODevice::WriteOnly) || out.write(v2) != v2.size() || !out.commit())
        return Conversion::NoGuardada;
    return Conversion::Hecha;
}

// Scratch record of the rewrite (over half a megabyte: kept off the stack).
TRegistroFormularioV21& RegistroConversion()
{
    static TRegistroFormularioV21 reg;
    return reg;
}

// What the rewrite's outcome tells the user; empty when it has nothing to
// tell (a damaged V1 file only when avisarDanada).
QString AvisoConversion(Conversion c, const QString& nombre, bool avisarDanada)
{
    switch (c) {
    case Conversion::SinAcceso: return kErrFrmSinAcceso + nombre;
    case Conversion::Danada: return avisarDanada ? kErrFrmCorrupto + nombre : QString();
    case Conversion::NoGuardada: return kErrFrmNoGuardado + nombre;
    case Conversion::Hecha:
    case Conversion::NoEsV1: break;
    }
    return QString();
}

bool NombreFormINI(const QString& seccion, const QString& clave, QString& ArchFrm)
{
    ArchFrm = IniFile(NomArchFormsINI).ReadString(seccion, clave);
    if (!ArchFrm.isEmpty())
        ArchFrm = (ArchFrm + QStringLiteral(".frm")).toLower();
    return !ArchFrm.isEmpty() && QFileInfo(ArchFrm).isFile();
}

// The per-line variable an element of the form prints (exact name), or
// nullptr.
const TVariableFormulario* VariablePorRenglon(const QString& nombre)
{
    if (SinEspacios(nombre).isEmpty())
        return nullptr;
    const int slot = SlotVarFormulario(nombre, Qt::CaseSensitive);
    if (slot == 0 || !EsCategoriaPorRenglon(AVarsFrm[slot].Categoria))
        return nullptr;
    return &AVarsFrm[slot];
}

} // namespace

void AbrirFrm(const QString& NombreArchivo)
{
    VaciarRegistroFormulario(RegistroFormulario);
    QByteArray bytes;
    {
        QFile f(NombreArchivo);
        if (!f.open(kLectura))
            throw ErrorAlUsuario(kErrFrmSinAcceso + NombreArchivo);
        bytes = f.read(kTamRegFormV21);
    }
    if (bytes.size() != kTamRegFormV21) {
        // A V1 file is rewritten on the way; what the rewrite has to say
        // follows on the next line.
        const QString conversion =
            AvisoConversion(ConvertirV1(NombreArchivo, RegistroConversion()), NombreArchivo, false);
        throw ErrorAlUsuario(kErrFrmCorrupto + NombreArchivo +
                             (conversion.isEmpty() ? QString() : QLatin1Char('\n') + conversion));
    }
    try {
        DecodificarFormulario(bytes, TVersionFrm::V21, NombreArchivo, RegistroFormulario);
        // Places and sizes a page cannot hold are a damaged form too.
        VerificarMedidasFormulario(RegistroFormulario, NombreArchivo);
    } catch (const AppError& e) {
        VaciarRegistroFormulario(RegistroFormulario);
        LogFalla(kErrFrmCorrupto + NombreArchivo, e);
        throw ErrorAlUsuario(kErrFrmCorrupto + NombreArchivo);
    }
}

void ConvertirTRegFormV1_A_TRegFormV2(const QString& ArchFrm)
{
    if (ArchFrm.isEmpty())
        return;
    const QString aviso = AvisoConversion(ConvertirV1(ArchFrm, RegistroConversion()), ArchFrm, true);
    if (!aviso.isEmpty())
        throw ErrorAlUsuario(aviso);
}

bool GetFormINI(quint8 NroFrm, const QString& TipoCompNombre, QString& ArchFrm)
{
    return NombreFormINI(QStringLiteral("Frm") + QString::number(NroFrm), TipoCompNombre, ArchFrm);
}

bool GetEtiquetaINI(quint8 NroEtiqueta, QString& ArchFrm)
{
    return NombreFormINI(QStringLiteral("Etiquetas"), QStringLiteral("Eti") + QString::number(NroEtiqueta), ArchFrm);
}

bool GetAFIPFormINI(const QString& TipoAFIPForm, QString& ArchFrm)
{
    return NombreFormINI(QStringLiteral("AFIPForms"), TipoAFIPForm, ArchFrm);
}

bool ExisteVarFormulario(const QString& VarABuscar)
{
    for (const TRegistroItems& item : RegistroFormulario.Items)
        if (!SinEspacios(item.Caption).isEmpty() && item.Caption.str() == VarABuscar)
            return true;
    return false;
}

bool FrmPoseeNota()
{
    for (int n = 1; n <= 255; ++n)
        if (ExisteVarFormulario(QStringLiteral("NotaComprobante") + QString::number(n)))
            return true;
    return false;
}

bool FrmPoseeFechaVence() { return ExisteVarFormulario(QStringLiteral("FechaVtoComprobante")); }

int AlturaRenglonCodBarMasAlto()
{
    int alto = 0;
    for (const TRegistroBarCode& bc : RegistroFormulario.BarCodes)
        if (VariablePorRenglon(bc.BarCode))
            alto = std::max(alto, int(bc.Height));
    return alto;
}

int AlturaRenglonMasAlto()
{
    int alto = 0;
    for (const TRegistroItems& item : RegistroFormulario.Items)
        if (VariablePorRenglon(item.Caption))
            alto = std::max(alto, int(item.Height));
    return std::max(alto, AlturaRenglonCodBarMasAlto());
}

quint8 GetCantidadMaxDeRenglonesCargados()
{
    int maximo = 0;
    for (const TRegistroItems& item : RegistroFormulario.Items) {
        const TVariableFormulario* var = VariablePorRenglon(item.Caption);
        if (!var)
            continue;
        const int cargados = int(
            std::count_if(var->ValorVar.begin(), var->ValorVar.end(), [](const QString& v) { return !v.isEmpty(); }));
        maximo = std::max(maximo, cargados);
    }
    return quint8(maximo);
}

quint8 GetCantidadHojasXRenglones()
{
    const int renglones = RegistroFormulario.Renglones;
    const int cargados = GetCantidadMaxDeRenglonesCargados();
    if (renglones == 0 || cargados == 0)
        return 0;
    return quint8((cargados + renglones - 1) / renglones);
}

} // namespace trv
