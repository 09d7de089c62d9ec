-- As much business data as it takes for a record to be in use.

CREATE TABLE t_Balance (
  FYear       int           NOT NULL DEFAULT 0,
  FPeriod     int           NOT NULL DEFAULT 0,
  FAccountID  int           NOT NULL,
  FCurrencyID int           NOT NULL DEFAULT 1,
  FItemID     int           NOT NULL DEFAULT 0,
  FAmount     decimal(19,4) NOT NULL DEFAULT 0
)
CREATE INDEX ix_Balance_Account ON t_Balance (FAccountID)
CREATE INDEX ix_Balance_Item ON t_Balance (FItemID)

CREATE TABLE t_ProfitAndLoss (
  FYear      int           NOT NULL DEFAULT 0,
  FPeriod    int           NOT NULL DEFAULT 0,
  FAccountID int           NOT NULL,
  FAmount    decimal(19,4) NOT NULL DEFAULT 0
)
CREATE INDEX ix_ProfitAndLoss_Account ON t_ProfitAndLoss (FAccountID)

-- Stock on hand
CREATE TABLE ICInventory (
  FItemID  int            NOT NULL,
  FStockID int            NOT NULL DEFAULT 0,
  FQty     decimal(28,10) NOT NULL DEFAULT 0
)
CREATE INDEX ix_Inventory_Item ON ICInventory (FItemID)
CREATE INDEX ix_Inventory_Stock ON ICInventory (FStockID)

-- Bills of materials: the material FItemID is made of FQty of each FPartID.
CREATE TABLE ICBOM (
  FItemID int            NOT NULL,
  FPartID int            NOT NULL DEFAULT 0,
  FQty    decimal(28,10) NOT NULL DEFAULT 1
)
CREATE INDEX ix_BOM_Item ON ICBOM (FItemID)
CREATE INDEX ix_BOM_Part ON ICBOM (FPartID)
GO

-- 1 when business data uses the record, else 0. The types are those of t_ObjectType.
CREATE PROCEDURE sp_ObjectInUsed @ObjectType int, @ID int AS
BEGIN
  IF @ObjectType = 0  -- An account
  BEGIN
    IF EXISTS (SELECT 1 FROM t_Balance WHERE FAccountID = @ID)
      OR EXISTS (SELECT 1 FROM t_ProfitAndLoss WHERE FAccountID = @ID) RETURN 1
  END
  ELSE IF @ObjectType = 1  -- A currency
  BEGIN
    IF EXISTS (SELECT 1 FROM t_Balance WHERE FCurrencyID = @ID)
      OR EXISTS (SELECT 1 FROM t_SystemProfile
                 WHERE FKey = 'FBWB' AND FValue = CAST(@ID AS varchar(12))) RETURN 1
  END
  ELSE IF @ObjectType = 3  -- An accounting item
  BEGIN
    IF EXISTS (SELECT 1 FROM t_Balance WHERE FItemID = @ID)
      OR EXISTS (SELECT 1 FROM ICInventory WHERE FItemID = @ID)
      OR EXISTS (SELECT 1 FROM ICInventory WHERE FStockID = @ID)
      OR EXISTS (SELECT 1 FROM ICBOM WHERE FItemID = @ID)
      OR EXISTS (SELECT 1 FROM ICBOM WHERE FPartID = @ID) RETURN 1
  END
  ELSE IF @ObjectType = 7  -- A measure unit
  BEGIN
    IF EXISTS (SELECT 1 FROM t_Account WHERE FMeasureUnitID = @ID)
      OR EXISTS (SELECT 1 FROM t_ICItem
                 WHERE @ID IN (FUnitID, FOrderUnitID, FSaleUnitID, FStoreUnitID, FSecUnitID))
      RETURN 1
  END
  ELSE IF @ObjectType = 2004  -- An entry of the auxiliary data
  BEGIN
    IF EXISTS (SELECT 1 FROM t_SubMessage WHERE FInterID = @ID AND FSystem = 1) RETURN 1
  END
  RETURN 0
END
