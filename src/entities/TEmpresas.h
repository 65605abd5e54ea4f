#pragma once
// The company model: the records in which a company (customer, supplier,
// seller, collector, carrier, bank ...) and its satellites travel between
// units, the set of class letters and the key by which a company is looked up.
//
// Records are plain values: copied whole, cleared by assigning a
// value-initialised record (every number 0, every text empty, every flag
// false, every single character the character with code 0). Dates are the
// day-count doubles of the date routines (0 = no date).
#include "core/text/ByteSets.h"
#include "core/text/FixedText.h"

#include <QString>
#include <QtGlobal>


namespace trv {

// One company: a row of table Empresas.
struct TREmpresa {
    qint32 IdEmpresa = 0;
    qint64 IdEntidad = 0; // the company (tenant) that owns the row
    quint8 IdSucursal = 0;
    FixedText<10> Codigo;
    FixedText<120> Nombre;
    FixedText<60> Direccion;
    FixedText<80> Expreso;
    quint8 CodigoProvincia = 0;
    FixedText<20> Provincia;
    FixedText<60> Localidad;
    FixedText<20> Telefono;
    FixedText<20> Telefono2;
    FixedText<20> Telefono3;
    FixedText<20> Telefono4;
    FixedText<8> CodPostal; // the column holds 10
    FixedText<60> Contacto;
    FixedText<60> Contacto2;
    FixedText<60> Contacto3;
    FixedText<60> Contacto4;
    double PorcComisionVenta = 0;
    double Recargo = 0;
    quint8 Lista = 0;
    qint32 IdListaEspecial = 0;
    quint8 CodCondIVA = 0;
    quint8 IdCondPago = 0;
    quint8 TipoDocumento = 0;
    FixedText<20> CUIT;
    qint32 Id_Cobrador = 0;
    FixedText<10> Cod_Cobrador;
    FixedText<30> CodigoParaElCliente;
    char Clase = 0;
    qint32 IdCategoria = 0;
    FixedText<8> Descuento;
    bool CuentaCC = false;
    char Divisa = 0;
    quint8 TipoPrecio = 0;
    qint32 Id_Vendedor = 0;
    FixedText<10> CodigoVendedor;
    double PorcComisionVendedor = 0; // read from PorcComisionVenta; never written
    double FechaCreacion = 0;
    double FechaUltimaOper = 0;
    double FechaCambioDatos = 0;
    bool TieneMensaje = false;
    double ComisionCobrador = 0;
    qint32 Id_Garante = 0;
    FixedText<10> Cod_Garante;
    FixedText<20> Rubro;
    double LimiteCtaCte = 0;
    quint16 LimiteDiasCompImpagos = 0;
    quint8 TIngBrutos = 0;
    FixedText<15> NroIngBrutos;
    FixedText<15> FAX;
    FixedText<30> Horario;
    double Interes = 0; // the guarantor's interest percentage
    qint32 Id_Transporte = 0;
    FixedText<10> Cod_Transporte;
    double SueldoTransporte = 0;
    FixedText<40> Observaciones;
    FixedText<30> Actividad;
    FixedText<30> CuentaBancaria;
    FixedText<10> CodigoZona; // work field of its users; no column
    FixedText<40> NombreFantasia;
    FixedText<80> EMail; // the column holds 120
    FixedText<80> EMail2;
    FixedText<80> EMailCC;
    FixedText<40> PaginaWeb;
    quint16 IdPais = 0;
    FixedText<60> Pais;
    quint8 Estado = 0;
    bool RecibeComprobantesMiPyMEs = false;
    double SaldoCtaCteTMP = 0; // balance kept by payment screens; no column

    friend bool operator==(const TREmpresa&, const TREmpresa&) = default;
};

// One delivery place of a company: a row of table Empresas_LugaresEntrega.
struct TRLugarEntrega {
    qint32 IdEmpLugEntrega = 0;
    qint32 IdEmpresa = 0;
    FixedText<10> Codigo;
    FixedText<60> Descripcion;
    quint16 IdPais = 0;
    FixedText<60> Pais;
    quint8 CodigoProvincia = 0;
    FixedText<60> Provincia;
    FixedText<60> Localidad;
    FixedText<20> CodPostal;
    FixedText<60> Direccion;
    FixedText<60> CalleEntre1;
    FixedText<60> CalleEntre2;
    FixedText<60> Barrio;
    FixedText<60> Manzana;
    FixedText<60> Torre;
    FixedText<60> Piso;
    FixedText<60> UF;
    FixedText<80> Expreso;
    FixedText<20> Telefonos;
    FixedText<40> Horario;
    FixedText<40> Contacto;
    qint32 Id_Transporte = 0;
    FixedText<10> Cod_Transporte;
    qint32 Id_Zona = 0;
    double Latitud = 0;
    double Longuitud = 0;
    double Elevacion = 0;
    FixedText<200> Observaciones;
    quint8 Estado = 0;

    friend bool operator==(const TRLugarEntrega&, const TRLugarEntrega&) = default;
};

// One gross-income perception and withholding rate set of a company from a
// provincial registry: a row of table Empresas_PercRet.
struct TREmpPercRet {
    qint32 IdEmpresaPercRet = 0;
    qint64 IdEntidad = 0;
    qint32 IdSucursal = 0;
    double FechaAlta = 0;
    qint32 IdEmpresa = 0;
    FixedText<20> CUIT;
    quint16 IdTipoTributo = 0; // 2 = gross income
    quint16 IdProvincia = 0;   // 1 Ciudad de Buenos Aires, 2 Buenos Aires
    double FPublicacion = 0;
    double FDesde = 0;
    double FHasta = 0;
    FixedText<1> Clase;        // column ClaseARBA
    FixedText<1> Alta_Baja;    // column Alta_BajaARBA
    FixedText<1> CambioUltPer; // column CambioUltPerARBA
    double Percepcion = 0;
    double Retencion = 0;
    quint16 GrupoPercepcionARBA = 0;
    quint16 GrupoRetencionARBA = 0;
    bool ModoSincro = false;
    FixedText<20> Usuario;
    quint8 Estado = 0;

    friend bool operator==(const TREmpPercRet&, const TREmpPercRet&) = default;
};

// The geo-reference of a company's address: a row of table Empresas_GeoRef.
struct TREmpGeoRef {
    qint32 IdEmpLugEntrega = 0; // column Id_EmpresaGeoRef
    double FechaAlta = 0;
    qint32 IdEmpresa = 0;
    quint16 IdPais = 0;
    FixedText<60> Pais;
    quint8 CodigoProvincia = 0;
    FixedText<60> Provincia;
    FixedText<60> Localidad;
    FixedText<20> CodPostal;
    FixedText<60> Calle;
    FixedText<60> CalleEntre1;
    FixedText<60> CalleEntre2;
    qint32 NroCalle = 0;      // column Numero
    qint32 NroCalleHasta = 0; // column NumeroHasta
    FixedText<60> Barrio;
    FixedText<60> Manzana;
    FixedText<60> Torre;
    FixedText<60> Piso;
    FixedText<60> UF;
    double Latitud = 0;
    double Longuitud = 0;
    double Elevacion = 0;
    quint8 Estado = 0;

    friend bool operator==(const TREmpGeoRef&, const TREmpGeoRef&) = default;
};

// One code series: a row of table Codificacion. A series is named by its
// object (vxtables.Objetos) and, for articles, its article set (0 for every
// other object).
struct TRCodificacion {
    qint32 IdCodificacion = 0;
    qint64 IdEntidad = 0; // the company (tenant) that owns the series
    qint32 IdObjeto = 0;
    FixedText<60> Objeto; // the object's description
    qint64 IdConjuntoArt = 0;
    FixedText<10> Prefijo; // upper case; "@CS" stands for the active branch's code
    bool CompletaCharRelleno = false;
    char CharRelleno = 0;
    quint8 LargoTotal = 0;
    qint64 ProxNroCodigo = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRCodificacion&, const TRCodificacion&) = default;
};

// One zone of the active company: a row of table Zonas.
struct TRZona {
    qint64 IdZona = 0;
    qint64 IdEntidad = 0;
    double FechaAlta = 0;
    FixedText<10> Codigo;
    FixedText<40> Descripcion;
    quint8 Estado = 0;

    friend bool operator==(const TRZona&, const TRZona&) = default;
};

// One company category: a row of table Empresas_Categorias.
struct TREmpresaCategoria {
    qint32 IdCategoria = 0;
    qint64 IdEntidad = 0; // the company (tenant) that created it
    double FechaHoraAlta = 0;
    FixedText<60> Categoria;
    FixedText<200> Observacion;
    quint8 Estado = 0;

    friend bool operator==(const TREmpresaCategoria&, const TREmpresaCategoria&) = default;
};

// A set of single-byte characters, used as a set of company class letters.
// Literals: SetOfByte({'C', 'P'}); SetOfCharToStrIN turns one into an SQL IN
// list and GetItemFromSetOfChar gives its smallest member.
using SetOfClasesEmpresas = TSetOfChar;

// Class letters and the constants the code names them by.
inline constexpr char ClaseEmpTodas = '*';
inline constexpr char ClaseEmpAnulada = 'A';
inline constexpr char ClaseEmpBanco = 'B';
inline constexpr char ClaseEmpCliente = 'C';
inline constexpr char ClaseEmpDistribuidor = 'D';
inline constexpr char ClaseEmpEmpleado = 'E';
inline constexpr char ClaseEmpOrganismo = 'F';
inline constexpr char ClaseEmpGarante = 'G';
inline constexpr char ClaseEmpDespachante = 'H';
inline constexpr char ClaseEmpTarjetaCredito = 'J';
inline constexpr char ClaseEmpTitular = 'K';
inline constexpr char ClaseEmpMoroso = 'M';
inline constexpr char ClaseEmpMinorista = 'N';
inline constexpr char ClaseEmpCobrador = 'O';
inline constexpr char ClaseEmpProveedor = 'P';
inline constexpr char ClaseEmpTransporte = 'R';
inline constexpr char ClaseEmpSocio = 'S';
inline constexpr char ClaseEmpContactado = 'T';
inline constexpr char ClaseEmpAduana = 'U';
inline constexpr char ClaseEmpVendedor = 'V';

// The classes offered by default: every letter above but employee, holder and
// customs. Set when the program starts (the company data module's start-up).
extern SetOfClasesEmpresas SoClasesTodas;
// The value SoClasesTodas starts with.
SetOfClasesEmpresas ClasesEmpresasXDefecto();

// Key by which a company is looked up or a company list is ordered.
enum TEmpresasOrdenadasX : quint8 {
    EmpOrdXSinOrden = 0, // no key: the first visible company
    EmpOrdXId = 1,
    EmpOrdXCodigo = 2,
    EmpOrdXNombre = 3,
    EmpOrdXNroCuit = 4, // the document number without hyphens and blanks
};

// Name of the company table, from which the store builds its FROM, UPDATE and
// LOCK clauses.
inline const QString NombreTablaEmpresas = QStringLiteral("Empresas");

void VaciarREmpresa(TREmpresa& E);
void VaciarRLugarEntrega(TRLugarEntrega& L);

} // namespace trv
