-- What the suite knows about itself: settings, users and rights, and the descriptions of classes.

-- Marks an account set of the stand-in suite.
CREATE TABLE t_HostInfo (
  FAuxSpaceMark varchar(10) NOT NULL  -- Joins the parts of a combined goods auxiliary property.
)

CREATE TABLE t_SystemProfile (
  FCategory varchar(40)  NOT NULL,
  FKey      varchar(80)  NOT NULL,
  FValue    varchar(255) NULL,
  CONSTRAINT PK_SystemProfile PRIMARY KEY (FCategory, FKey)
)

CREATE TABLE ICMaxNum (
  FTableName varchar(80) NOT NULL PRIMARY KEY,
  FMaxNum    int         NOT NULL
)

CREATE TABLE t_FunctionMenu (
  FSubFuncID    int          NOT NULL,
  FIndex        int          NOT NULL,
  FFuncName     varchar(255) NOT NULL,
  FFuncName_CHT varchar(255) NULL,
  FFuncName_EN  varchar(255) NULL,
  FClassName    varchar(80)  NULL,
  FRefresh      bit          NULL,
  FVisible      bit          NULL,
  FAcctType     varchar(40)  NULL,
  FFuncType     int          NULL,
  FClassParam   varchar(80)  NULL,
  FDetailFuncID int          NULL,
  FIsEdit       int          NULL,
  FHelpCode     varchar(40)  NULL,
  CONSTRAINT PK_FunctionMenu PRIMARY KEY (FSubFuncID, FIndex)
)
GO

-- Users and rights

CREATE TABLE t_User (
  FUserID int         NOT NULL PRIMARY KEY,
  FName   varchar(80) NOT NULL
)
CREATE UNIQUE INDEX ix_User_Name ON t_User (FName)

-- Who belongs to which group. Group 1 are the administrators.
CREATE TABLE t_Group (
  FUserID  int NOT NULL,
  FGroupID int NOT NULL,
  CONSTRAINT PK_Group PRIMARY KEY (FUserID, FGroupID)
)

CREATE TABLE t_ObjectType (
  FObjectType  int          NOT NULL,
  FObjectID    int          NOT NULL,
  FName        varchar(255) NOT NULL,
  FName_cht    varchar(255) NULL,
  FName_en     varchar(255) NULL,
  FDescription varchar(255) NULL,
  CONSTRAINT PK_ObjectType PRIMARY KEY (FObjectType, FObjectID)
)

-- The rights that an object offers.
CREATE TABLE t_ObjectAccessType (
  FObjectType      int          NOT NULL,
  FObjectID        int          NOT NULL,
  FIndex           int          NOT NULL,
  FAccessMask      int          NOT NULL,
  FAccessUse       int          NOT NULL DEFAULT 0,
  FName            varchar(80)  NOT NULL,
  FName_cht        varchar(80)  NULL,
  FName_en         varchar(80)  NULL,
  FDescription     varchar(400) NULL,
  FDescription_cht varchar(400) NULL,
  FDescription_en  varchar(400) NULL,
  CONSTRAINT PK_ObjectAccessType PRIMARY KEY (FObjectType, FObjectID, FIndex)
)

-- The rights that a group is granted.
CREATE TABLE t_ObjectAccess (
  FGroupID    int NOT NULL,
  FObjectType int NOT NULL,
  FObjectID   int NOT NULL,
  FIndex      int NOT NULL,
  CONSTRAINT PK_ObjectAccess PRIMARY KEY (FGroupID, FObjectType, FObjectID, FIndex)
)

CREATE TABLE t_FieldObject (
  FType          int          NOT NULL,
  FFieldObjectID int          NOT NULL,
  FName          varchar(255) NOT NULL,
  FName_CHT      varchar(255) NULL,
  FName_EN       varchar(255) NULL,
  FDescription   varchar(255) NULL,
  FObjectType    int          NOT NULL,
  FObjectID      int          NOT NULL,
  FComponentName varchar(80)  NOT NULL,
  FSubSysID      int          NOT NULL,
  CONSTRAINT PK_FieldObject PRIMARY KEY (FType, FFieldObjectID)
)

CREATE TABLE t_AccessRowData (
  FType          int          NOT NULL,
  FClassID       int          NOT NULL,
  FAccessType    int          NOT NULL,
  FMaskAccess    int          NOT NULL,
  FFromTable     varchar(128) NOT NULL,
  FAccessTable   varchar(128) NOT NULL,
  FAccessColName varchar(128) NOT NULL,
  FUsed          int          NOT NULL,
  CONSTRAINT PK_AccessRowData PRIMARY KEY (FType, FClassID, FAccessType)
)

CREATE TABLE t_DataAccess (
  FType     int          NOT NULL,
  FClassID  int          NOT NULL,
  FName_CHS varchar(255) NOT NULL,
  FName_CHT varchar(255) NULL,
  FName_EN  varchar(255) NULL,
  FSubSysID int          NOT NULL,
  FState    int          NOT NULL,
  CONSTRAINT PK_DataAccess PRIMARY KEY (FType, FClassID)
)
GO

-- Classes and their descriptions

-- FType: 1 accounting items; 3 base values and 4 combinations of goods auxiliary properties.
CREATE TABLE t_ItemClass (
  FItemClassID  int IDENTITY(3001,1) NOT NULL PRIMARY KEY,
  FNumber       varchar(255) NOT NULL,
  FName         varchar(255) NOT NULL,
  FName_cht     varchar(255) NULL,
  FName_en      varchar(255) NULL,
  FSQLTableName varchar(128) NULL,
  FVersion      int          NOT NULL DEFAULT 0,
  FType         int          NOT NULL DEFAULT 1,
  FRemark       varchar(255) NOT NULL DEFAULT ''
)
CREATE UNIQUE INDEX ix_ItemClass_Number ON t_ItemClass (FNumber)

-- FPropID gives the order of the columns; custom properties begin at 101. FViewMask 2: required.
CREATE TABLE t_ItemPropDesc (
  FItemClassID   int          NOT NULL,
  FPropID        int          NOT NULL,
  FName          varchar(255) NOT NULL,
  FName_cht      varchar(255) NULL,
  FName_en       varchar(255) NULL,
  FSQLColumnName varchar(128) NOT NULL,
  FDataType      int          NOT NULL DEFAULT 200,
  FPrecision     int          NOT NULL DEFAULT 0,
  FScale         int          NOT NULL DEFAULT 0,
  FActualType    int          NOT NULL DEFAULT 0,
  FActualSize    int          NOT NULL DEFAULT 0,
  FBehavior      varchar(255) NULL,
  FViewMask      int          NOT NULL DEFAULT 0,
  FIsShownList   bit          NOT NULL DEFAULT 0,
  FSearch        int          NOT NULL DEFAULT 0,
  FSrcTable      varchar(128) NOT NULL DEFAULT '',
  FSrcField      varchar(128) NOT NULL DEFAULT '',
  FDisplayField  varchar(128) NOT NULL DEFAULT '',
  FPageName      varchar(80)  NOT NULL DEFAULT '',
  FPageName_cht  varchar(80)  NULL,
  FPageName_en   varchar(80)  NULL,
  CONSTRAINT PK_ItemPropDesc PRIMARY KEY (FItemClassID, FPropID)
)

CREATE TABLE t_BaseDataItem (
  FItemClassID  int          NOT NULL PRIMARY KEY,
  FNumber       varchar(10)  NOT NULL,
  FName         varchar(255) NOT NULL,
  FSQLTableName varchar(128) NOT NULL,
  FType         int          NOT NULL DEFAULT 1
)

CREATE TABLE t_BaseDataItemPropDesc (
  FItemClassID   int          NOT NULL,
  FPropID        int          NOT NULL,
  FName          varchar(255) NOT NULL,
  FSQLColumnName varchar(128) NOT NULL,
  FDataType      int          NOT NULL DEFAULT 200,
  FPrecision     int          NOT NULL DEFAULT 0,
  FScale         int          NOT NULL DEFAULT 0,
  FActualType    int          NOT NULL DEFAULT 0,
  FActualSize    int          NOT NULL DEFAULT 0,
  FBehavior      int          NOT NULL DEFAULT 0,
  FBrNo          varchar(10)  NOT NULL DEFAULT '',
  FSearch        int          NOT NULL DEFAULT 0,
  FAction        varchar(255) NOT NULL DEFAULT '',
  FSaveRule      varchar(255) NOT NULL DEFAULT '',
  FDefaultValue  varchar(255) NOT NULL DEFAULT '',
  FSrcTable      varchar(128) NOT NULL DEFAULT '',
  FSrcField      varchar(128) NOT NULL DEFAULT '',
  FDisplayField  varchar(128) NOT NULL DEFAULT '',
  FViewMask      int          NOT NULL DEFAULT 0,
  FFilterField   varchar(255) NOT NULL DEFAULT '',
  FComCall       varchar(255) NOT NULL DEFAULT '',
  FIsShownList   bit          NOT NULL DEFAULT 0,
  FIsDisplay     bit          NOT NULL DEFAULT 1,
  FIsInput       bit          NOT NULL DEFAULT 0,
  FPageName      varchar(80)  NOT NULL DEFAULT '',
  FModifyTime    timestamp    NOT NULL,
  CONSTRAINT PK_BaseDataItemPropDesc PRIMARY KEY (FItemClassID, FPropID)
)

-- The classes that can be exchanged although no row of the two class tables describes them.
CREATE TABLE t_ExchangeInternalObj (
  FID   int          NOT NULL PRIMARY KEY,
  FName varchar(255) NOT NULL
)

CREATE TABLE t_ExpImpWizardInfo (
  FID           int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  FWizardType   varchar(10)  NOT NULL,
  FItemClassID  int          NOT NULL,
  FFieldName    varchar(128) NOT NULL,
  FCaption      varchar(255) NOT NULL,
  FDetail       varchar(800) NULL,
  FDefaultValue varchar(255) NULL,
  FMustSelect   int          NOT NULL DEFAULT 0
)

CREATE TABLE t_ConflictConfig (
  FObjType      varchar(10) NOT NULL,
  FSubClass     int         NOT NULL,
  FConflictType int         NOT NULL
)
