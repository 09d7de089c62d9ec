-- The sample company's accounting items. The hundreds of an id tell its class.

INSERT t_Item (FItemID, FItemClassID, FNumber, FName, FParentID, FLevel, FDetail) VALUES
  (101, 1,    '01',        N'国内客户',             0,   1, 0),
  (102, 1,    '01.001',    N'北京华联商贸有限公司', 101, 2, 1),
  (103, 1,    '01.002',    N'上海锦绣百货',         101, 2, 1),
  (104, 1,    '01.003',    N'天津海河批发部',       101, 2, 1),
  (105, 1,    '02',        N'海外客户',             0,   1, 0),
  (106, 1,    '02.001',    'O''Neil Trading',       105, 2, 1),
  (201, 2,    '01',        N'管理部',               0,   1, 1),
  (202, 2,    '02',        N'业务中心',             0,   1, 0),
  (203, 2,    '02.01',     N'销售部',               202, 2, 1),
  (204, 2,    '02.02',     N'采购部',               202, 2, 1),
  (205, 2,    '03',        N'包装车间',             0,   1, 1),
  (301, 3,    '001',       N'张伟',                 0,   1, 1),
  (302, 3,    '002',       N'李娜',                 0,   1, 1),
  (303, 3,    '003',       N'王强',                 0,   1, 1),
  (304, 3,    '004',       N'赵敏',                 0,   1, 1),
  (401, 4,    '01',        N'服装',                 0,   1, 0),
  (402, 4,    '01.001',    N'纯棉T恤',              401, 2, 1),
  (403, 4,    '01.002',    N'帆布袋',               401, 2, 1),
  (404, 4,    '01.003',    N'旧款衬衫',             401, 2, 1),
  (405, 4,    '02',        N'茶叶',                 0,   1, 0),
  (406, 4,    '02.01',     N'散茶',                 405, 2, 0),
  (407, 4,    '02.01.001', N'西湖龙井',             406, 3, 1),
  (408, 4,    '02.01.002', N'安溪铁观音',           406, 3, 1),
  (409, 4,    '02.02',     N'龙井礼盒',             405, 2, 1),
  (410, 4,    '03',        N'送货安装',             0,   1, 1),
  (501, 5,    '01',        N'成品仓',               0,   1, 1),
  (502, 5,    '02',        N'原料仓',               0,   1, 1),
  (801, 8,    '01',        N'本地供应商',           0,   1, 0),
  (802, 8,    '01.001',    N'杭州云栖茶厂',         801, 2, 1),
  (803, 8,    '01.002',    N'宁波恒丰针织',         801, 2, 1),
  (901, 3001, '01',        N'门店建设',             0,   1, 0),
  (902, 3001, '01.01',     N'西湖店装修',           901, 2, 1),
  (903, 3001, '02',        N'网店改版',             0,   1, 1)
UPDATE t_Item SET FDeleted = 1 WHERE FItemID IN (104, 304, 404)
UPDATE t_Item SET FLocked = 1 WHERE FItemID = 404
UPDATE t_Item SET FFullName = FName
UPDATE c SET c.FFullName = p.FFullName + '_' + c.FName
FROM t_Item c JOIN t_Item p ON p.FItemID = c.FParentID WHERE c.FLevel = 2
UPDATE c SET c.FFullName = p.FFullName + '_' + c.FName
FROM t_Item c JOIN t_Item p ON p.FItemID = c.FParentID WHERE c.FLevel = 3

INSERT t_Organization (FItemID, FHelpCode, FShortName, FRegionID, FCurrencyID, FSettleID,
                       FDepartmentID, FEmpID, FAcctID, FCreditLimit, F_101, FOfficeAddress) VALUES
  (102, 'BJHL',  N'北京华联', 1001, 1, 2, 203, 302, 5, 500000,   'A',  N'北京市朝阳区建国路 88 号'),
  (103, 'SHJX',  N'上海锦绣', 1002, 1, 3, 203, 302, 5, 120000.5, 'B',
   N'上海市黄浦区南京东路 12 号'),
  (104, 'TJHH',  '',          1001, 0, 0, 0,   0,   0, 0,        NULL, ''),
  (106, 'ONEIL', 'O''Neil',   1003, 2, 2, 203, 301, 5, 0,        'A',  '7 Harbour Road Dublin')
UPDATE t_Organization SET FTelephone = '010-55550188', FTaxNumber = '91110105000000018X'
WHERE FItemID = 102

INSERT t_Department (FItemID, FHelpCode, FManagerID, FTelephone) VALUES
  (201, 'GLB',  301, '0571-55550100'),
  (203, 'XSB',  302, '0571-55550101'),
  (204, 'CGB',  303, ''),
  (205, 'BZCJ', 0,   '')

INSERT t_Emp (FItemID, FHelpCode, FDepartmentID, FGender, FDuty, FBirthday, FHireDate, FLeaveDate,
              FSMSPhoneNumber) VALUES
  (301, 'ZW', 201, 21, N'总经理',   '19780312', '20150601', NULL,       '13800138001'),
  (302, 'LN', 203, 22, N'销售经理', '19861105', '20170918', NULL,       '13800138002'),
  (303, 'WQ', 204, 21, N'采购员',   NULL,       '20210406', NULL,       ''),
  (304, 'ZM', 203, 22, N'业务员',   '19930730', '20190225', '20231231', '')
UPDATE t_Emp SET FEmail = 'zhangwei@example.com' WHERE FItemID = 301

INSERT t_Stock (FItemID, FHelpCode, FEmpID, FAddress, FUnderStock) VALUES
  (501, 'CPC', 303, N'一号库房', 0),
  (502, 'YLC', 0,   N'二号库房', 1)

INSERT t_Supplier (FItemID, FHelpCode, FRegionID, FContact, FTelephone, FTaxRate, FCurrencyID,
                   FSettleID, FAcctID) VALUES
  (802, 'HZYQ', 1002, N'陈厂长', '0571-55550166', 9,  1, 2, 10),
  (803, 'NBHF', 1002, N'周经理', '0574-55550177', 13, 1, 3, 10)

INSERT t_Item_3001 (FItemID, FHelpCode, F_101, F_102, F_103, F_104) VALUES
  (902, 'XHDZX', 301, 1007, '20240301', 260000.5),
  (903, 'WDGB',  302, 1008, NULL,       30000)

INSERT t_ICItem (FItemID, FHelpCode, FModel, FErpClsID, FCategoryID, FAuxClassID, FUnitGroupID,
                 FUnitID, FOrderUnitID, FSaleUnitID, FStoreUnitID, FSource, FDefaultLoc, FTrack,
                 FAcctID, FSaleAcctID, FCostAcctID) VALUES
  (402, 'CMTX',  N'圆领',  1, 1006, 3004, 1, 1, 2, 1, 1, 803, 501, 11, 8, 12, 14),
  (403, 'FBD',   N'35×40', 1, 1006, 3002, 1, 1, 1, 1, 1, 803, 501, 12, 8, 12, 14),
  (404, 'JKCS',  '',       1, 1006, 0,    1, 1, 1, 1, 1, 0,   0,   11, 8, 12, 14),
  (407, 'XHLJ',  N'特级',  1, 1005, 0,    2, 4, 4, 5, 4, 802, 502, 14, 7, 12, 14),
  (408, 'AXTGY', N'一级',  1, 1005, 0,    2, 4, 4, 4, 4, 802, 502, 13, 7, 12, 14),
  (409, 'LJLH',  '250g',   2, 1005, 0,    1, 1, 1, 1, 1, 205, 501, 11, 8, 12, 14),
  (410, 'SHAZ',  '',       4, 0,    0,    3, 8, 8, 8, 8, 0,   0,   0,  0, 13, 0)
UPDATE t_ICItem SET FProductUnitID = FUnitID, FTaxRate = 13
UPDATE t_ICItem SET FSecUnitID = 3, FSecCoefficient = 48, FSPID = 1, FOrderRector = 303,
                    FLowLimit = 50, FSecInv = 100, FHighLimit = 2000, FOrderPrice = 28.5,
                    FSalePrice = 59, FProfitRate = 51.7, FNote = N'夏季主推'
WHERE FItemID = 402
UPDATE t_ICItem SET FBatchManager = 1, FBatchCreate = 1, FISKFPeriod = 1, FKFPeriod = 540,
                    FStockTime = 1, FOrderPrice = 1200, FSalePrice = 1880
WHERE FItemID = 407
UPDATE t_ICItem SET FPlanPrice = 320, FSalePrice = 598 WHERE FItemID = 409
UPDATE t_ICItem SET FSalePrice = 80, FTaxRate = 6 WHERE FItemID = 410

-- The tables of the system's classes repeat what t_Item says.
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_Organization t JOIN t_Item i ON i.FItemID = t.FItemID
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_Department t JOIN t_Item i ON i.FItemID = t.FItemID
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_Emp t JOIN t_Item i ON i.FItemID = t.FItemID
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_ICItem t JOIN t_Item i ON i.FItemID = t.FItemID
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_Stock t JOIN t_Item i ON i.FItemID = t.FItemID
UPDATE t SET t.FNumber = i.FNumber, t.FName = i.FName, t.FDeleted = i.FDeleted
FROM t_Supplier t JOIN t_Item i ON i.FItemID = t.FItemID

INSERT t_BarCode (FTypeID, FItemID, FBarCode, FRemark) VALUES
  (4, 402, '6901234000016', N'单件'),
  (4, 402, '6901234000023', N'整箱'),
  (4, 409, '6901234000030', ''),
  (1, 102, 'VIP0001',       N'会员卡')

INSERT ICItemAuxProp (FItemID, FAuxPropID) VALUES (402, 5), (402, 6), (402, 7), (403, 1)

INSERT t_Contact (FID, FItemID, FContact, FDeptName, FPosition, FMobilePhone, FEmail,
                  FIsFirst) VALUES
  (1, 102, N'刘洋',        N'采购部', N'经理', '13900139001', 'liuyang@example.com', 1),
  (2, 102, N'孙丽',        N'财务部', N'会计', '13900139002', '',                    0),
  (3, 106, 'Sean O''Neil', '',        'Owner', '',            'sean@example.com',    1)
INSERT ICMaxNum (FTableName, FMaxNum) VALUES ('t_Contact', 3)

-- Pictures of 8 by 8 pixels, all still waiting for their upload.
INSERT t_UploadPictures (FItemID, FFileName, FFileStreamData) VALUES
  (102, 'logo.bmp',
   0x424D5E000000000000003E000000280000000800000008000000010001000000000020000000130B0000130B00000200000000000000FFFFFF000096C8007E0000005A0000005A00000042000000FF0000007E0000003C00000018000000),
  (402, 'red.bmp',
   0x424D5E000000000000003E000000280000000800000008000000010001000000000020000000130B0000130B00000200000000000000FFFFFF001E1EC8003C0000003C0000003C0000003C0000003C000000FF000000FF00000066000000),
  (402, 'blue.bmp',
   0x424D5E000000000000003E000000280000000800000008000000010001000000000020000000130B0000130B00000200000000000000FFFFFF00C83C1E003C0000003C0000003C0000003C0000003C000000FF000000FF00000066000000)
UPDATE t_UploadPictures SET FFileStreamSmallData = FFileStreamData

-- These put the materials 01.001, 02.01.001 and 02.02 in use, and both warehouses.
INSERT ICInventory (FItemID, FStockID, FQty) VALUES (402, 501, 360), (407, 502, 30)
INSERT ICBOM (FItemID, FPartID, FQty) VALUES (409, 407, 0.25)
