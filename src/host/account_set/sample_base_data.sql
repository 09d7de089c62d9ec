-- The sample company, which trades in clothing and tea: its base data.

INSERT t_Currency (FCurrencyID, FNumber, FName, FExchangeRate, FOperator, FScale, FDeleted) VALUES
  (2, 'USD', N'美元',     7.1234, '*', 2, 0),
  (3, 'JPY', N'日元',     20.85,  '/', 0, 0),
  (4, 'DEM', N'德国马克', 3.95,   '*', 2, 1)

INSERT t_UnitGroup (FUnitGroupID, FName, FDefaultUnitID) VALUES
  (1, N'数量组', 1),
  (2, N'重量组', 4),
  (3, N'服务组', 8)
INSERT t_MeasureUnit (FMeasureUnitID, FItemID, FUnitGroupID, FNumber, FName, FCoefficient,
                      FStandard, FDeleted) VALUES
  (1, 1, 1, 'JIAN',  N'件',   1,     1, 0),
  (2, 2, 1, 'DA',    N'打',   12,    0, 0),
  (3, 3, 1, 'XIANG', N'箱',   48,    0, 0),
  (4, 4, 2, 'KG',    N'千克', 1,     1, 0),
  (5, 5, 2, 'G',     N'克',   0.001, 0, 0),
  (6, 6, 2, 'T',     N'吨',   1000,  0, 0),
  (7, 7, 2, 'DAN',   N'担',   50,    0, 1),
  (8, 8, 3, 'CI',    N'次',   1,     1, 0)

INSERT t_SubMesType (FTypeID, FName) VALUES
  (10001, N'项目状态')
INSERT t_SubMessage (FInterID, FTypeID, FID, FName, FDeleted) VALUES
  (1001, 4,     'HB', N'华北',   0),
  (1002, 4,     'HD', N'华东',   0),
  (1003, 4,     'HW', N'海外',   0),
  (1004, 4,     'XB', N'西北',   1),
  (1005, 5,     'CY', N'茶叶',   0),
  (1006, 5,     'FZ', N'服装',   0),
  (1007, 10001, '01', N'进行中', 0),
  (1008, 10001, '02', N'已完成', 0)

INSERT t_ItemDetail (FDetailID, FDetailCount, F1, F2, F3, F8) VALUES
  (1, 1, -1, 0,  0,  0),
  (2, 1, 0,  0,  0,  -1),
  (3, 2, 0,  -1, -1, 0)
INSERT t_ItemDetailV (FDetailID, FItemClassID) VALUES (1, 1), (2, 8), (3, 2), (3, 3)

INSERT t_Account (FAccountID, FNumber, FName, FParentID, FLevel, FHelpCode, FGroupID, FDC) VALUES
  (1,  '1001',       N'库存现金',     0,  1, 'KCXJ',   101, 1),
  (2,  '1002',       N'银行存款',     0,  1, 'YHCK',   101, 1),
  (3,  '1002.01',    N'人民币户',     2,  2, 'RMBH',   101, 1),
  (4,  '1002.02',    N'美元户',       2,  2, 'MYH',    101, 1),
  (5,  '1122',       N'应收账款',     0,  1, 'YSZK',   101, 1),
  (6,  '1221',       N'其他应收款',   0,  1, 'QTYSK',  101, 1),
  (7,  '1403',       N'原材料',       0,  1, 'YCL',    101, 1),
  (8,  '1405',       N'库存商品',     0,  1, 'KCSP',   101, 1),
  (9,  '1411',       N'周转材料',     0,  1, 'ZZCL',   101, 1),
  (10, '2202',       N'应付账款',     0,  1, 'YFZK',   201, -1),
  (11, '4001',       N'实收资本',     0,  1, 'SSZB',   301, -1),
  (12, '6001',       N'主营业务收入', 0,  1, 'ZYYWSR', 501, -1),
  (13, '6051',       N'其他业务收入', 0,  1, 'QTYWSR', 501, -1),
  (14, '6401',       N'主营业务成本', 0,  1, 'ZYYWCB', 502, 1),
  (15, '6602',       N'管理费用',     0,  1, 'GLFY',   503, 1),
  (16, '6602.01',    N'办公费',       15, 2, 'BGF',    503, 1),
  (17, '6602.02',    N'差旅费',       15, 2, 'CLF',    503, 1),
  (18, '6602.02.01', N'国内差旅',     17, 3, 'GNCL',   503, 1),
  (19, '6602.09',    N'邮电费',       15, 2, 'YDF',    503, 1)
UPDATE t_Account SET FDetail = 0 WHERE FNumber IN ('1002', '6602', '6602.02')
UPDATE t_Account SET FIsCash = 1 WHERE FNumber = '1001'
UPDATE t_Account SET FIsBank = 1 WHERE FNumber IN ('1002', '1002.01', '1002.02')
UPDATE t_Account SET FCurrencyID = 2, FAdjustRate = 1 WHERE FNumber = '1002.02'
UPDATE t_Account SET FDetailID = 1 WHERE FNumber = '1122'
UPDATE t_Account SET FDetailID = 2 WHERE FNumber = '2202'
UPDATE t_Account SET FDetailID = 3 WHERE FNumber = '1221'
UPDATE t_Account SET FQuantities = 1, FUnitGroupID = 2, FMeasureUnitID = 4 WHERE FNumber = '1403'
UPDATE t_Account SET FQuantities = 1, FUnitGroupID = 1, FMeasureUnitID = 2 WHERE FNumber = '1411'
UPDATE t_Account SET FDelete = 1 WHERE FNumber = '6602.09'
UPDATE t_Account SET FFullName = FName
UPDATE c SET c.FFullName = p.FFullName + '_' + c.FName
FROM t_Account c JOIN t_Account p ON p.FAccountID = c.FParentID WHERE c.FLevel = 2
UPDATE c SET c.FFullName = p.FFullName + '_' + c.FName
FROM t_Account c JOIN t_Account p ON p.FAccountID = c.FParentID WHERE c.FLevel = 3

INSERT t_VoucherGroup (FGroupID, FName, FNote, FDeleted) VALUES
  (1, N'记', N'记账凭证',       0),
  (2, N'收', N'收款凭证',       0),
  (3, N'付', N'付款凭证',       0),
  (4, N'转', N'已并入记账凭证', 1)

INSERT t_Settle (FItemID, FNumber, FName, FAcctID, FDeleted) VALUES
  (1, 'JF01', N'现金',     1, 0),
  (2, 'JF02', N'电汇',     3, 0),
  (3, 'JF03', N'商业汇票', 0, 0),
  (4, 'JF04', N'信汇',     0, 1)

INSERT t_RP_InOutType (FID, FNumber, FName, FParentID, FPreNumber, FAcctId, FDiscontinued) VALUES
  (1000, '01',    N'销售收入', 1, '',   12, 0),
  (1001, '01.01', N'服务收入', 1, '01', 13, 0),
  (1002, '02',    N'办公支出', 2, '',   16, 0),
  (1003, '03',    N'差旅支出', 2, '',   18, 0),
  (1004, '04',    N'通讯支出', 2, '',   16, 1)
INSERT t_RP_InOutTypeEntry (FID, FName, FNumber)
SELECT FID, FName, FNumber FROM t_RP_InOutType WHERE FParentID > 0
INSERT ICMaxNum (FTableName, FMaxNum) VALUES ('t_RP_InOutType', 1004)

-- These put 1001, 1122, 1403 and 6001 in use.
INSERT t_Balance (FYear, FPeriod, FAccountID, FItemID, FAmount) VALUES
  (2024, 1, 1, 0,   8000),
  (2024, 1, 5, 102, 125000),
  (2024, 1, 7, 0,   36000)
INSERT t_ProfitAndLoss (FYear, FPeriod, FAccountID, FAmount) VALUES
  (2024, 1, 12, -169000)
