-- Base data. A reference that points nowhere is 0.

CREATE TABLE t_Currency (
  FCurrencyID   int            NOT NULL PRIMARY KEY,
  FNumber       varchar(10)    NOT NULL,
  FName         varchar(40)    NOT NULL,
  FExchangeRate decimal(28,10) NOT NULL DEFAULT 1,
  FOperator     varchar(1)     NOT NULL DEFAULT '*',
  FFixRate      bit            NOT NULL DEFAULT 0,
  FScale        int            NOT NULL DEFAULT 2,
  FDeleted      bit            NOT NULL DEFAULT 0,
  FModifyTime   timestamp      NOT NULL
)
CREATE UNIQUE INDEX ix_Currency_Number ON t_Currency (FNumber)

CREATE TABLE t_UnitGroup (
  FUnitGroupID   int         NOT NULL PRIMARY KEY,
  FName          varchar(80) NOT NULL,
  FDefaultUnitID int         NOT NULL DEFAULT 0
)
CREATE INDEX ix_UnitGroup_Name ON t_UnitGroup (FName)

-- FItemID repeats FMeasureUnitID. FCoefficient counts the group's standard unit.
CREATE TABLE t_MeasureUnit (
  FMeasureUnitID int            NOT NULL PRIMARY KEY,
  FItemID        int            NOT NULL DEFAULT 0,
  FUnitGroupID   int            NOT NULL,
  FNumber        varchar(40)    NOT NULL,
  FName          varchar(80)    NOT NULL,
  FCoefficient   decimal(28,10) NOT NULL DEFAULT 1,
  FStandard      bit            NOT NULL DEFAULT 0,
  FConversation  int            NOT NULL DEFAULT 1,
  FPrecision     int            NOT NULL DEFAULT 0,
  FDeleted       bit            NOT NULL DEFAULT 0,
  FModifyTime    timestamp      NOT NULL
)
CREATE UNIQUE INDEX ix_MeasureUnit_Number ON t_MeasureUnit (FNumber)
CREATE INDEX ix_MeasureUnit_Name ON t_MeasureUnit (FName, FUnitGroupID)

-- Auxiliary data. The types that users add begin at 10001.
CREATE TABLE t_SubMesType (
  FTypeID int         NOT NULL PRIMARY KEY,
  FName   varchar(80) NOT NULL
)
CREATE UNIQUE INDEX ix_SubMesType_Name ON t_SubMesType (FName)

-- FSystem marks the entries whose number and name the suite's rules rely on.
CREATE TABLE t_SubMessage (
  FInterID    int         NOT NULL PRIMARY KEY,
  FTypeID     int         NOT NULL,
  FID         varchar(40) NOT NULL,
  FName       varchar(80) NOT NULL,
  FParentID   int         NOT NULL DEFAULT 0,
  FDetail     bit         NOT NULL DEFAULT 1,
  FSystem     bit         NOT NULL DEFAULT 0,
  FDeleted    bit         NOT NULL DEFAULT 0,
  FModifyTime timestamp   NOT NULL
)
CREATE UNIQUE INDEX ix_SubMessage_Number ON t_SubMessage (FTypeID, FID)

-- 501 to 599 are profit and loss.
CREATE TABLE t_AcctGroup (
  FGroupID int         NOT NULL PRIMARY KEY,
  FName    varchar(80) NOT NULL
)

-- FDC: 1 debit, -1 credit. FDetail: the account has none below it.
CREATE TABLE t_Account (
  FAccountID     int            NOT NULL PRIMARY KEY,
  FNumber        varchar(40)    NOT NULL,
  FName          varchar(80)    NOT NULL,
  FParentID      int            NOT NULL DEFAULT 0,
  FLevel         int            NOT NULL DEFAULT 1,
  FFullName      varchar(2000)  NOT NULL DEFAULT '',
  FDetail        bit            NOT NULL DEFAULT 1,
  FHelpCode      varchar(40)    NOT NULL DEFAULT '',
  FGroupID       int            NOT NULL DEFAULT 0,
  FDC            int            NOT NULL DEFAULT 1,
  FCurrencyID    int            NOT NULL DEFAULT 0,
  FAdjustRate    bit            NOT NULL DEFAULT 0,
  FIsCash        bit            NOT NULL DEFAULT 0,
  FIsBank        bit            NOT NULL DEFAULT 0,
  FQuantities    bit            NOT NULL DEFAULT 0,
  FUnitGroupID   int            NOT NULL DEFAULT 0,
  FMeasureUnitID int            NOT NULL DEFAULT 0,
  FDetailID      int            NOT NULL DEFAULT 0,
  FIsCashFlow    bit            NOT NULL DEFAULT 0,
  FXJMainItemID  int            NOT NULL DEFAULT 0,
  FXJSubItemID   int            NOT NULL DEFAULT 0,
  FAcctint       bit            NOT NULL DEFAULT 0,
  FintRate       decimal(28,10) NOT NULL DEFAULT 0,
  FControlSystem int            NOT NULL DEFAULT 0,
  FIsBudget      bit            NOT NULL DEFAULT 0,
  FDelete        bit            NOT NULL DEFAULT 0,
  FModifyTime    timestamp      NOT NULL
)
CREATE UNIQUE INDEX ix_Account_Number ON t_Account (FNumber)
CREATE INDEX ix_Account_Parent ON t_Account (FParentID)

-- A combination of item classes that accounts carry: across, as -1 in the column "F" + class id...
CREATE TABLE t_ItemDetail (
  FDetailID    int NOT NULL PRIMARY KEY,
  FDetailCount int NOT NULL DEFAULT 0,
  F1           int NOT NULL DEFAULT 0,
  F2           int NOT NULL DEFAULT 0,
  F3           int NOT NULL DEFAULT 0,
  F4           int NOT NULL DEFAULT 0,
  F5           int NOT NULL DEFAULT 0,
  F8           int NOT NULL DEFAULT 0
)

-- ...and down, as one row for each class.
CREATE TABLE t_ItemDetailV (
  FDetailID    int NOT NULL,
  FItemClassID int NOT NULL,
  CONSTRAINT PK_ItemDetailV PRIMARY KEY (FDetailID, FItemClassID)
)

CREATE TABLE t_VoucherGroup (
  FGroupID    int          NOT NULL PRIMARY KEY,
  FName       varchar(10)  NOT NULL,
  FNote       varchar(255) NOT NULL DEFAULT '',
  FDeleted    bit          NOT NULL DEFAULT 0,
  FModifyTime timestamp    NOT NULL
)
CREATE UNIQUE INDEX ix_VoucherGroup_Name ON t_VoucherGroup (FName)

CREATE TABLE t_Settle (
  FItemID     int         NOT NULL PRIMARY KEY,
  FNumber     varchar(40) NOT NULL,
  FName       varchar(80) NOT NULL,
  FAcctID     int         NOT NULL DEFAULT 0,
  FDeleted    bit         NOT NULL DEFAULT 0,
  FModifyTime timestamp   NOT NULL
)
CREATE UNIQUE INDEX ix_Settle_Number ON t_Settle (FNumber)

-- Income and expense categories. FParentID is always one of the two roots; FPreNumber is the
-- number of the category above.
CREATE TABLE t_RP_InOutType (
  FID           int          NOT NULL PRIMARY KEY,
  FNumber       varchar(80)  NOT NULL,
  FName         varchar(255) NOT NULL,
  FFullName     varchar(255) NOT NULL DEFAULT '',
  FParentID     int          NOT NULL DEFAULT 0,
  FPreNumber    varchar(80)  NOT NULL DEFAULT '',
  FDetail       bit          NOT NULL DEFAULT 1,
  FAcctId       int          NOT NULL DEFAULT 0,
  FClassTypeID  int          NOT NULL DEFAULT 1000207,
  FDiscontinued bit          NOT NULL DEFAULT 0
)
CREATE UNIQUE INDEX ix_InOutType_Number ON t_RP_InOutType (FNumber, FClassTypeID)

CREATE TABLE t_RP_InOutTypeEntry (
  FID     int          NOT NULL PRIMARY KEY,
  FName   varchar(255) NOT NULL,
  FNumber varchar(80)  NOT NULL
)
GO

CREATE VIEW vwUnitGroup AS
SELECT FUnitGroupID AS FItemID, FUnitGroupID, FName FROM t_UnitGroup
