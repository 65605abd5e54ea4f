-- Vehicle units as the vehicle list and its editor keep them: the company
-- and branch, the creation date, the vehicle article, the holder, the
-- engine's customs clearance and notes.
ALTER TABLE Vehiculos
  ADD COLUMN IF NOT EXISTS Id_Sucursal BIGINT NULL AFTER Id_Entidad,
  ADD COLUMN IF NOT EXISTS FechaAlta DATE NULL AFTER Id_Sucursal,
  ADD COLUMN IF NOT EXISTS Id_Articulo BIGINT NULL AFTER FechaAlta,
  ADD COLUMN IF NOT EXISTS Id_Empresa BIGINT NULL AFTER Id_Articulo,
  ADD COLUMN IF NOT EXISTS Id_DespachoMotor BIGINT NULL,
  ADD COLUMN IF NOT EXISTS Observacion TEXT NULL,
  ADD COLUMN IF NOT EXISTS Id_Usuario INT NULL,
  ADD COLUMN IF NOT EXISTS LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  ADD INDEX IF NOT EXISTS ix_vehiculos_articulo (Id_Articulo);
ALTER TABLE VehiculosComprobantes
  ADD INDEX IF NOT EXISTS ix_vehcomp_vehiculo (Id_Vehiculo);
