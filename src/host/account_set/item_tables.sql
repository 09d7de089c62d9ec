-- Accounting items. Each has a row in t_Item; a detail item, unlike a group, also has one in the
-- table of its class. A reference that points nowhere is 0.

CREATE TABLE t_Item (
  FItemID      int           NOT NULL PRIMARY KEY,
  FItemClassID int           NOT NULL,
  FNumber      varchar(80)   NOT NULL,
  FName        varchar(255)  NOT NULL,
  FParentID    int           NOT NULL DEFAULT 0,
  FLevel       int           NOT NULL DEFAULT 1,
  FFullName    varchar(2000) NOT NULL DEFAULT '',
  FDetail      bit           NOT NULL DEFAULT 1,
  FLocked      bit           NOT NULL DEFAULT 0,
  FDeleted     bit           NOT NULL DEFAULT 0,
  FModifyTime  timestamp     NOT NULL
)
CREATE UNIQUE INDEX ix_Item_Number ON t_Item (FNumber, FItemClassID)
CREATE INDEX ix_Item_Parent ON t_Item (FItemClassID, FParentID, FName)

-- Customers
CREATE TABLE t_Organization (
  FItemID        int            NOT NULL PRIMARY KEY,
  FNumber        varchar(80)    NOT NULL DEFAULT '',
  FName          varchar(255)   NOT NULL DEFAULT '',
  FHelpCode      varchar(40)    NOT NULL DEFAULT '',
  FShortName     varchar(80)    NOT NULL DEFAULT '',
  FRegionID      int            NOT NULL DEFAULT 0,
  FOfficeAddress varchar(255)   NOT NULL DEFAULT '',
  FTelephone     varchar(40)    NOT NULL DEFAULT '',
  FTaxNumber     varchar(40)    NOT NULL DEFAULT '',
  FCurrencyID    int            NOT NULL DEFAULT 0,
  FSettleID      int            NOT NULL DEFAULT 0,
  FDepartmentID  int            NOT NULL DEFAULT 0,
  FEmpID         int            NOT NULL DEFAULT 0,
  FAcctID        int            NOT NULL DEFAULT 0,
  FCreditLimit   decimal(28,10) NOT NULL DEFAULT 0,
  FNote          varchar(255)   NOT NULL DEFAULT '',
  FDeleted       bit            NOT NULL DEFAULT 0
)

CREATE TABLE t_Department (
  FItemID    int          NOT NULL PRIMARY KEY,
  FNumber    varchar(80)  NOT NULL DEFAULT '',
  FName      varchar(255) NOT NULL DEFAULT '',
  FHelpCode  varchar(40)  NOT NULL DEFAULT '',
  FManagerID int          NOT NULL DEFAULT 0,
  FTelephone varchar(40)  NOT NULL DEFAULT '',
  FNote      varchar(255) NOT NULL DEFAULT '',
  FDeleted   bit          NOT NULL DEFAULT 0
)

-- Employees
CREATE TABLE t_Emp (
  FItemID         int          NOT NULL PRIMARY KEY,
  FNumber         varchar(80)  NOT NULL DEFAULT '',
  FName           varchar(255) NOT NULL DEFAULT '',
  FHelpCode       varchar(40)  NOT NULL DEFAULT '',
  FDepartmentID   int          NOT NULL DEFAULT 0,
  FGender         int          NOT NULL DEFAULT 0,
  FDuty           varchar(40)  NOT NULL DEFAULT '',
  FBirthday       datetime     NULL,
  FHireDate       datetime     NULL,
  FLeaveDate      datetime     NULL,
  FSMSPhoneNumber varchar(20)  NOT NULL DEFAULT '',
  FEmail          varchar(80)  NOT NULL DEFAULT '',
  FNote           varchar(255) NOT NULL DEFAULT '',
  FDeleted        bit          NOT NULL DEFAULT 0
)
CREATE INDEX ix_Emp_Phone ON t_Emp (FSMSPhoneNumber)

-- Warehouses
CREATE TABLE t_Stock (
  FItemID     int          NOT NULL PRIMARY KEY,
  FNumber     varchar(80)  NOT NULL DEFAULT '',
  FName       varchar(255) NOT NULL DEFAULT '',
  FHelpCode   varchar(40)  NOT NULL DEFAULT '',
  FEmpID      int          NOT NULL DEFAULT 0,
  FAddress    varchar(255) NOT NULL DEFAULT '',
  FUnderStock bit          NOT NULL DEFAULT 0,
  FNote       varchar(255) NOT NULL DEFAULT '',
  FDeleted    bit          NOT NULL DEFAULT 0
)

CREATE TABLE t_StockPlaceGroup (
  FSPGroupID int         NOT NULL PRIMARY KEY,
  FNumber    varchar(80) NOT NULL DEFAULT '',
  FName      varchar(80) NOT NULL
)

CREATE TABLE t_StockPlace (
  FSPID      int         NOT NULL PRIMARY KEY,
  FSPGroupID int         NOT NULL,
  FName      varchar(80) NOT NULL
)

CREATE TABLE t_Supplier (
  FItemID        int            NOT NULL PRIMARY KEY,
  FNumber        varchar(80)    NOT NULL DEFAULT '',
  FName          varchar(255)   NOT NULL DEFAULT '',
  FHelpCode      varchar(40)    NOT NULL DEFAULT '',
  FRegionID      int            NOT NULL DEFAULT 0,
  FOfficeAddress varchar(255)   NOT NULL DEFAULT '',
  FContact       varchar(50)    NOT NULL DEFAULT '',
  FTelephone     varchar(40)    NOT NULL DEFAULT '',
  FTaxRate       decimal(28,10) NOT NULL DEFAULT 0,
  FCurrencyID    int            NOT NULL DEFAULT 0,
  FSettleID      int            NOT NULL DEFAULT 0,
  FAcctID        int            NOT NULL DEFAULT 0,
  FNote          varchar(255)   NOT NULL DEFAULT '',
  FDeleted       bit            NOT NULL DEFAULT 0
)

-- Materials
CREATE TABLE t_ICItem (
  FItemID          int            NOT NULL PRIMARY KEY,
  FNumber          varchar(80)    NOT NULL DEFAULT '',
  FName            varchar(255)   NOT NULL DEFAULT '',
  FHelpCode        varchar(40)    NOT NULL DEFAULT '',
  FModel           varchar(255)   NOT NULL DEFAULT '',
  FErpClsID        int            NOT NULL DEFAULT 0,
  FCategoryID      int            NOT NULL DEFAULT 0,
  FAuxClassID      int            NOT NULL DEFAULT 0,
  FUnitGroupID     int            NOT NULL DEFAULT 0,
  FUnitID          int            NOT NULL DEFAULT 0,
  FOrderUnitID     int            NOT NULL DEFAULT 0,
  FSaleUnitID      int            NOT NULL DEFAULT 0,
  FProductUnitID   int            NOT NULL DEFAULT 0,
  FStoreUnitID     int            NOT NULL DEFAULT 0,
  FSecUnitID       int            NOT NULL DEFAULT 0,
  FSecCoefficient  decimal(28,10) NOT NULL DEFAULT 0,
  FSource          int            NOT NULL DEFAULT 0,
  FDefaultLoc      int            NOT NULL DEFAULT 0,
  FSPID            int            NOT NULL DEFAULT 0,
  FOrderRector     int            NOT NULL DEFAULT 0,
  FLowLimit        decimal(28,10) NOT NULL DEFAULT 0,
  FHighLimit       decimal(28,10) NOT NULL DEFAULT 0,
  FSecInv          decimal(28,10) NOT NULL DEFAULT 0,
  FOrderPrice      decimal(28,10) NOT NULL DEFAULT 0,
  FSalePrice       decimal(28,10) NOT NULL DEFAULT 0,
  FPlanPrice       decimal(28,10) NOT NULL DEFAULT 0,
  FProfitRate      decimal(28,10) NOT NULL DEFAULT 0,
  FTaxRate         decimal(28,10) NOT NULL DEFAULT 0,
  FPOHighPrice     decimal(28,10) NOT NULL DEFAULT 0,
  FPOHghPrcMnyType int            NOT NULL DEFAULT 0,
  FWWHghPrc        decimal(28,10) NOT NULL DEFAULT 0,
  FWWHghPrcMnyType int            NOT NULL DEFAULT 0,
  FSOLowPrc        decimal(28,10) NOT NULL DEFAULT 0,
  FSOLowPrcMnyType int            NOT NULL DEFAULT 0,
  FIsSale          bit            NOT NULL DEFAULT 0,
  FISKFPeriod      bit            NOT NULL DEFAULT 0,
  FKFPeriod        int            NOT NULL DEFAULT 0,
  FStockTime       bit            NOT NULL DEFAULT 0,
  FBatchManager    bit            NOT NULL DEFAULT 0,
  FBatchCreate     bit            NOT NULL DEFAULT 0,
  FTrack           int            NOT NULL DEFAULT 0,
  FAcctID          int            NOT NULL DEFAULT 0,
  FSaleAcctID      int            NOT NULL DEFAULT 0,
  FCostAcctID      int            NOT NULL DEFAULT 0,
  FNote            varchar(255)   NOT NULL DEFAULT '',
  FDeleted         bit            NOT NULL DEFAULT 0
)

-- A custom property of materials is declared by adding its column here. SP_CREATE_ICItem_VIEW then
-- gives t_ICItem the same column, and the values live there.
CREATE TABLE t_ICItemCustom (
  FItemID int NOT NULL PRIMARY KEY
)
GO

-- The lists that belong to an item

CREATE TABLE t_BarCode (
  FTypeID  int          NOT NULL,  -- The item's class.
  FItemID  int          NOT NULL,
  FBarCode varchar(128) NOT NULL,
  FRemark  varchar(100) NULL,
  CONSTRAINT PK_BarCode PRIMARY KEY (FItemID, FBarCode, FTypeID)
)

CREATE TABLE t_Contact (
  FID          int          NOT NULL PRIMARY KEY,
  FItemID      int          NOT NULL,
  FContact     varchar(50)  NOT NULL,
  FDeptName    varchar(40)  NULL,
  FPosition    varchar(40)  NULL,
  FPhone       varchar(40)  NULL,
  FMobilePhone varchar(15)  NULL,
  FFax         varchar(40)  NULL,
  FEmail       varchar(40)  NULL,
  FQQNum       varchar(40)  NULL,
  FPhoto       varchar(255) NULL,
  FIsFirst     bit          NOT NULL DEFAULT 0,
  FAddress     varchar(255) NULL
)
CREATE UNIQUE INDEX ix_Contact_Item ON t_Contact (FItemID, FContact)

-- A picture waits for its upload until FFileKey and FSrc say where it went.
CREATE TABLE t_UploadPictures (
  FID                  int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  FItemID              int            NOT NULL,
  FFileName            varchar(255)   NULL,
  FFileStreamData      varbinary(max) NULL,
  FFileStreamSmallData varbinary(max) NULL,
  FFileKey             varchar(255)   NULL,
  FSrc                 varchar(4000)  NULL
)
CREATE INDEX ix_UploadPictures_Item ON t_UploadPictures (FItemID)

-- The values of goods auxiliary properties; each class also has a table "t_Item_" + its id.
CREATE TABLE t_AuxItem (
  FItemID      int          NOT NULL PRIMARY KEY,
  FItemClassID int          NOT NULL,
  FNumber      varchar(255) NOT NULL,
  FName        varchar(255) NOT NULL,
  FParentID    int          NOT NULL DEFAULT 0,
  FFullNumber  varchar(255) NOT NULL DEFAULT '',
  FShortNumber varchar(255) NOT NULL DEFAULT '',
  FFullName    varchar(255) NOT NULL DEFAULT '',
  FSystemType  int          NOT NULL DEFAULT 1
)
CREATE UNIQUE INDEX ix_AuxItem_Number ON t_AuxItem (FNumber, FItemClassID)
CREATE INDEX ix_AuxItem_Name ON t_AuxItem (FItemClassID, FName)

CREATE TABLE ICItemAuxProp (
  FItemID    int NOT NULL,
  FAuxPropID int NOT NULL,
  CONSTRAINT PK_ICItemAuxProp PRIMARY KEY (FItemID, FAuxPropID)
)
GO

CREATE PROCEDURE SP_CREATE_ICItem_VIEW AS
BEGIN
  SET NOCOUNT ON
  DECLARE @Statement nvarchar(400)
  DECLARE @Missing CURSOR
  SET @Missing = CURSOR STATIC FOR
    SELECT 'ALTER TABLE t_ICItem ADD ' + QUOTENAME(p.FSQLColumnName) +
           CASE WHEN p.FSrcTable <> '' THEN ' int'
                ELSE ' varchar(' + CAST(p.FPrecision AS varchar(10)) + ')' END + ' NULL'
    FROM t_ItemPropDesc p
    WHERE p.FItemClassID = 4
      AND p.FSQLColumnName IN (SELECT name FROM syscolumns WHERE id = OBJECT_ID('t_ICItemCustom'))
      AND p.FSQLColumnName NOT IN (SELECT name FROM syscolumns WHERE id = OBJECT_ID('t_ICItem'))
    ORDER BY p.FPropID
  OPEN @Missing
  FETCH NEXT FROM @Missing INTO @Statement
  WHILE @@FETCH_STATUS = 0
  BEGIN
    EXEC (@Statement)
    FETCH NEXT FROM @Missing INTO @Statement
  END
  CLOSE @Missing
  DEALLOCATE @Missing
END
GO

-- t_ICItem is a table and takes its writes itself, so a new column needs no trigger.
CREATE PROCEDURE SP_CREATE_ICItem_TRIGGER AS
RETURN 0
