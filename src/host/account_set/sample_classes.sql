-- The sample company's own classes and properties.

SET IDENTITY_INSERT t_ItemClass ON
INSERT t_ItemClass (FItemClassID, FNumber, FName, FName_cht, FName_en, FSQLTableName, FType) VALUES
  (3001, 'XM',   N'项目',     N'項目',     'Project',         't_Item_3001', 1),
  (3002, 'YS',   N'颜色',     N'顏色',     'Colour',          't_Item_3002', 3),
  (3003, 'CM',   N'尺码',     N'尺碼',     'Size',            't_Item_3003', 3),
  (3004, 'YSCM', N'颜色尺码', N'顏色尺碼', 'Colour and size', 't_Item_3004', 4)
SET IDENTITY_INSERT t_ItemClass OFF

ALTER TABLE t_Organization ADD F_101 varchar(20) NULL
ALTER TABLE t_ItemDetail ADD F3001 int NOT NULL DEFAULT 0

CREATE TABLE t_Item_3001 (
  FItemID   int           NOT NULL PRIMARY KEY,
  FHelpCode varchar(255)  NULL DEFAULT '',
  F_101     int           NULL,
  F_102     int           NULL,
  F_103     datetime      NULL,
  F_104     decimal(18,2) NULL
)
CREATE TABLE t_Item_3002 (FItemID int NOT NULL PRIMARY KEY, F_101 varchar(20) NULL)
CREATE TABLE t_Item_3003 (FItemID int NOT NULL PRIMARY KEY, F_101 varchar(20) NULL)
CREATE TABLE t_Item_3004 (
  FItemID int         NOT NULL PRIMARY KEY,
  F_101   varchar(20) NULL,
  F_102   varchar(60) NULL
)
GO

INSERT t_ItemPropDesc (FItemClassID, FPropID, FSQLColumnName, FName, FDataType, FPrecision, FSearch,
                       FSrcTable, FSrcField, FDisplayField) VALUES
  (1,    101, 'F_101', N'客户等级', 200, 20, 0,     '',             '',         ''),
  (3001, 101, 'F_101', N'项目经理', 3,   0,  3,     't_Item',       'FItemID',  'FName'),
  (3001, 102, 'F_102', N'项目状态', 3,   0,  10001, 't_SubMessage', 'FInterID', 'FName'),
  (3001, 103, 'F_103', N'开工日期', 7,   0,  0,     '',             '',         ''),
  (3001, 104, 'F_104', N'预算',     5,   0,  0,     '',             '',         ''),
  (3002, 101, 'F_101', N'颜色',     200, 20, 0,     '',             '',         ''),
  (3003, 101, 'F_101', N'尺码',     200, 20, 0,     '',             '',         ''),
  (3004, 101, 'F_101', N'颜色',     200, 20, 3002,  '',             '',         ''),
  (3004, 102, 'F_102', N'尺码',     200, 20, 3003,  '',             '',         '')
UPDATE t_ItemPropDesc SET FActualType = FDataType, FActualSize = FPrecision, FPageName = N'9.自定义'
WHERE FPropID > 100

-- Projects get the rights and grants of customers.
INSERT t_ObjectType (FObjectType, FObjectID, FName) VALUES (3, 3001, N'项目')
INSERT t_ObjectAccessType (FObjectType, FObjectID, FIndex, FAccessMask, FName)
SELECT 3, 3001, FIndex, FAccessMask, FName
FROM t_ObjectAccessType WHERE FObjectType = 3 AND FObjectID = 1
INSERT t_ObjectAccess (FGroupID, FObjectType, FObjectID, FIndex)
SELECT FGroupID, 3, 3001, FIndex FROM t_ObjectAccess WHERE FObjectType = 3 AND FObjectID = 1

INSERT t_AuxItem (FItemID, FItemClassID, FNumber, FName) VALUES
  (1, 3002, 'Y01', N'红色'),
  (2, 3002, 'Y02', N'蓝色'),
  (3, 3003, 'C01', 'M'),
  (4, 3003, 'C02', 'L'),
  (5, 3004, 'Z01', N'红色/M'),
  (6, 3004, 'Z02', N'红色/L'),
  (7, 3004, 'Z03', N'蓝色/L')
UPDATE t_AuxItem SET FFullNumber = FNumber, FShortNumber = FNumber, FFullName = FName
INSERT t_Item_3002 (FItemID, F_101) SELECT FItemID, FName FROM t_AuxItem WHERE FItemClassID = 3002
INSERT t_Item_3003 (FItemID, F_101) SELECT FItemID, FName FROM t_AuxItem WHERE FItemClassID = 3003
INSERT t_Item_3004 (FItemID, F_101, F_102) VALUES
  (5, N'红色', 'M'),
  (6, N'红色', 'L'),
  (7, N'蓝色', 'L')
INSERT ICMaxNum (FTableName, FMaxNum) VALUES ('t_AuxItem', 7)
