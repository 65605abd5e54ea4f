#pragma once
// The fiscal printer on a serial line: every call is one text line sent to
// the printer's interface and answered by one line.
//
// A request is the call's name and its arguments separated by tabs, ended by
// a line feed, in Windows-1252 (tabs and line breaks inside a text become
// blanks; numbers with a point). The answer is "OK", optionally followed by
// tab-separated values, or "ERROR" and a tab and the printer's description.
// An answer is waited for at most the driver's wait and read up to
// kLargoMaximoRespuestaFiscal bytes; a printer that does not answer in time,
// or answers too much, is let go of (the port closed), so that a late answer
// is never taken for the next call's: every later call fails at once.
#include "invoicing/DriverFiscal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSerialPort;

namespace trv {

inline constexpr int kLargoMaximoRespuestaFiscal = 512;
inline constexpr int kEsperaFiscalMsPorDefecto = 5000;

// The device of port number n: the setting "PuertoFiscal<n>" (INI system
// section or TRV_PUERTOFISCAL<n>), by default the system's n-th serial port
// ("COM<n>" on Windows, "/dev/ttyS<n-1>" elsewhere). Empty for a number
// below 1.
QString DispositivoPuertoFiscal(int Puerto);
// The same rule for another device on a serial line: the setting
// "<Setting><n>", by default the system's n-th serial port.
QString DispositivoPuertoSerie(const QString& Setting, int Puerto);

class TDriverFiscalSerie final : public TDriverFiscal {
public:
    explicit TDriverFiscalSerie(int EsperaMs = kEsperaFiscalMsPorDefecto);
    ~TDriverFiscalSerie() override;

    void SetModelo(int Modelo) override;
    int Modelo() const override { return m_modelo; }
    int Error() const override { return m_error; }
    QString ErrorDesc() const override { return m_errorDesc; }
    void SetPuerto(int Puerto) override { m_puerto = Puerto; }
    void SetBaudios(int Baudios) override { m_baudios = Baudios; }

    bool Inicializar() override;
    bool Finalizar() override;
    void CancelarComprobante() override;
    bool DatosCliente(const QString& Nombre, int TipoDocumento, const QString& Documento, int ResponsabilidadIVA,
                      const QString& Direccion) override;
    bool DocumentoDeReferencia2g(int TipoComprobante, const QString& Numero) override;
    bool AbrirComprobante(int TipoComprobante) override;
    bool ImprimirItem2g(const QString& Descripcion, double Cantidad, double Precio, double AlicuotaIVA,
                        int ImpuestosInternos, int TipoImpuestosInternos, int UnidadMedida, int Bonificacion, int Signo,
                        const QString& Codigo, int CodigoUnidad, int UnidadReferencia) override;
    bool ImprimirDescuentoUltimoItem(const QString& Descripcion, double Monto) override;
    bool ImprimirDescuentoGeneral(const QString& Descripcion, double Monto) override;
    bool ImprimirPago2g(const QString& Descripcion, double Monto, const QString& DescripcionAdicional,
                        int CodigoFormaPago, int Cuotas, const QString& Cupones, const QString& Referencia) override;
    bool EspecificarPie(int Linea, const QString& Texto) override;
    void CerrarComprobante() override;
    double UltimoComprobante(int TipoComprobante) override;
    bool CopiarComprobante(int TipoComprobante, double Numero) override;
    bool ReporteZNumeros(int Desde, int Hasta, int Opciones) override;

    // The request line of a call (without its line feed), as sent.
    static QByteArray LineaPedido(const QString& Metodo, const QStringList& Argumentos);

private:
    // Sends one call and reads its answer; the values after "OK" in
    // `valores`. False with Error() and ErrorDesc() set otherwise.
    bool Llamar(const QString& Metodo, const QStringList& Argumentos, QStringList* valores = nullptr);
    void Fallo(int codigo, const QString& texto);
    void Soltar();

    int m_esperaMs;
    int m_modelo = 0;
    int m_puerto = 0;
    int m_baudios = 9600;
    int m_error = 0;
    QString m_errorDesc;
    bool m_perdido = false;
    std::unique_ptr<QSerialPort> m_port;
};

// Installs the serial driver as the one the bridge makes.
void InstalarDriverFiscalSerie(int EsperaMs = kEsperaFiscalMsPorDefecto);

} // namespace trv
