-- What every account set holds, besides the descriptions of its columns.

INSERT t_HostInfo (FAuxSpaceMark) VALUES ('/')

INSERT t_SystemProfile (FCategory, FKey, FValue) VALUES
  ('GL',   'FBWB',                         '1'),  -- The home currency.
  ('GL',   'AllowSameNameBellowOneParent', '0'),
  ('Base', 'AutoCreateBaseItemWhenImport', '0'),
  ('Base', 'AuxNameIsSameWithItemCombin',  '0'),
  ('PXO',  'AccessDataNumber',             '128')

INSERT t_BaseDataItem (FItemClassID, FNumber, FName, FSQLTableName) VALUES
  (3,   '003', N'凭证字',   't_VoucherGroup'),
  (20,  '020', N'辅助资料', 't_SubMessage'),
  (100, '100', N'计量单位', 't_MeasureUnit'),
  (105, '105', N'科目',     't_Account'),
  (120, '120', N'币别',     't_Currency'),
  (130, '130', N'结算方式', 't_Settle')

SET IDENTITY_INSERT t_ItemClass ON
INSERT t_ItemClass (FItemClassID, FNumber, FName, FName_cht, FName_en, FSQLTableName) VALUES
  (1, '001', N'客户',   N'客戶',   'Customer',   't_Organization'),
  (2, '002', N'部门',   N'部門',   'Department', 't_Department'),
  (3, '003', N'职员',   N'職員',   'Employee',   't_Emp'),
  (4, '004', N'物料',   N'物料',   'Material',   't_ICItem'),
  (5, '005', N'仓库',   N'倉庫',   'Warehouse',  't_Stock'),
  (8, '008', N'供应商', N'供應商', 'Supplier',   't_Supplier')
SET IDENTITY_INSERT t_ItemClass OFF

INSERT t_ExchangeInternalObj (FID, FName) VALUES (3333, N'商品辅助属性')

INSERT t_Currency (FCurrencyID, FNumber, FName, FFixRate) VALUES (1, 'RMB', N'人民币', 1)

INSERT t_AcctGroup (FGroupID, FName) VALUES
  (101, N'流动资产'), (102, N'非流动资产'),
  (201, N'流动负债'), (202, N'非流动负债'),
  (301, N'所有者权益'),
  (401, N'成本'),
  (501, N'营业收入'), (502, N'营业成本及税金'), (503, N'期间费用'), (504, N'其他损益')

INSERT t_SubMesType (FTypeID, FName) VALUES
  (1, N'物料属性'), (2, N'计价方法'), (3, N'性别'), (4, N'区域'), (5, N'物料分类')

-- The rules for materials know the attributes 1, 2, 4 and 9 by their ids.
INSERT t_SubMessage (FInterID, FTypeID, FID, FName, FSystem) VALUES
  (1,  1, 'WG',   N'外购',       1),
  (2,  1, 'ZZ',   N'自制',       1),
  (3,  1, 'WWJG', N'委外加工',   1),
  (4,  1, 'FW',   N'服务',       1),
  (5,  1, 'PZL',  N'配置类',     1),
  (9,  1, 'ZZJ',  N'组装件',     1),
  (11, 2, 'JQPJ', N'加权平均法', 1),
  (12, 2, 'YDPJ', N'移动平均法', 1),
  (13, 2, 'XJXC', N'先进先出法', 1),
  (14, 2, 'FPRD', N'分批认定法', 1),
  (15, 2, 'JHCB', N'计划成本法', 1),
  (21, 3, 'M',    N'男',         1),
  (22, 3, 'F',    N'女',         1)

INSERT t_StockPlaceGroup (FSPGroupID, FName) VALUES (1, N'默认仓位组')
INSERT t_StockPlace (FSPID, FSPGroupID, FName) VALUES (1, 1, N'默认仓位')

INSERT t_RP_InOutType (FID, FNumber, FName, FDetail) VALUES
  (1, '#1', N'收入', 0),
  (2, '#2', N'支出', 0)
GO

-- Group 1 may do everything. Group 2 keeps the master data and is granted every right, also on a
-- class that an import creates. Group 3 may view and export.

INSERT t_User (FUserID, FName) VALUES (1, 'Manager'), (2, 'Clerk')
INSERT t_Group (FUserID, FGroupID) VALUES (1, 1), (2, 3)

INSERT t_ObjectType (FObjectType, FObjectID, FName) VALUES
  (0,    0,       N'科目'),
  (1,    0,       N'币别'),
  (5,    0,       N'凭证字'),
  (7,    0,       N'计量单位'),
  (10,   0,       N'结算方式'),
  (1099, 23,      N'商品辅助属性'),
  (2004, 0,       N'辅助资料'),
  (2005, 1000207, N'收支类别')
INSERT t_ObjectType (FObjectType, FObjectID, FName) SELECT 3, FItemClassID, FName FROM t_ItemClass

CREATE TABLE #Right (FIndex int NOT NULL, FAccessMask int NOT NULL, FName nvarchar(10) NOT NULL)
INSERT #Right (FIndex, FAccessMask, FName) VALUES
  (2, 1048576,  N'查看'),
  (4, 131072,   N'新增'),
  (5, 4194304,  N'修改'),
  (7, 16777216, N'引入'),
  (8, 8388608,  N'引出')
INSERT t_ObjectAccessType (FObjectType, FObjectID, FIndex, FAccessMask, FName)
SELECT o.FObjectType, o.FObjectID, r.FIndex, r.FAccessMask, r.FName
FROM t_ObjectType o CROSS JOIN #Right r
DROP TABLE #Right

-- The categories have an export code of their own.
UPDATE t_ObjectAccessType SET FAccessMask = 16 WHERE FObjectType = 2005 AND FIndex = 8

INSERT t_ObjectAccess (FGroupID, FObjectType, FObjectID, FIndex)
SELECT 2, FObjectType, FObjectID, FIndex FROM t_ObjectAccessType
INSERT t_ObjectAccess (FGroupID, FObjectType, FObjectID, FIndex)
SELECT 3, FObjectType, FObjectID, FIndex FROM t_ObjectAccessType WHERE FIndex IN (2, 8)
