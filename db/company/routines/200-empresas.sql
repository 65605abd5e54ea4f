-- Routines of the company schema that the company store calls.
DELIMITER $$

-- Sort key of a code, as the shared schema computes it; called unqualified
-- from the company schema.
CREATE OR REPLACE FUNCTION CompletarCodigo(Codigo VARCHAR(40)) RETURNS VARCHAR(40)
  DETERMINISTIC
BEGIN
  RETURN vxtables.CompletarCodigo(Codigo);
END$$

DELIMITER ;
