-- The columns of each class, in sheet order. descriptions.sql turns them into the property
-- descriptions and the wizard's rows, so that the two cannot disagree.

CREATE TABLE #Column (
  FKind    varchar(10)   NOT NULL,
  FClassID int           NOT NULL,
  FOrder   int           NOT NULL,
  FColumn  varchar(40)   NOT NULL,
  FCaption nvarchar(40)  NOT NULL,
  FType    varchar(20)   NOT NULL,  -- A row of #Type.
  FSize    int           NOT NULL,  -- Of a text, in bytes.
  FUse     varchar(10)   NOT NULL,  -- may, must, key (names the record) or auto (not on the sheet).
  FHint    nvarchar(200) NOT NULL
)

-- Currencies
INSERT #Column VALUES
  ('DATA', 120, 1, 'FNumber',       N'币别代码',     'text',   10, 'key',  N'不能重复，如 USD。'),
  ('DATA', 120, 2, 'FName',         N'币别名称',     'text',   40, 'must', ''),
  ('DATA', 120, 3, 'FExchangeRate', N'记账汇率',     'number', 0,  'must', N'与本位币的比价。'),
  ('DATA', 120, 4, 'FOperator',     N'折算方式',     'rate',   1,  'must', ''),
  ('DATA', 120, 5, 'FFixRate',      N'是否固定汇率', 'flag',   0,  'may',  ''),
  ('DATA', 120, 6, 'FScale',        N'金额小数位数', 'whole',  0,  'must', N'使用后不能修改。'),
  ('DATA', 120, 7, 'FDeleted',      N'是否禁用',     'flag',   0,  'may',  '')

-- Measure units
INSERT #Column VALUES
  ('DATA', 100, 1, 'FNumber',       N'单位代码',     'text',   40, 'key',
   N'在所有计量单位中不能重复。'),
  ('DATA', 100, 2, 'FName',         N'单位名称',     'text',   80, 'must', N'在同一组中不能重复。'),
  ('DATA', 100, 3, 'FUnitGroupID',  N'计量单位组',   'group',  0,  'must', ''),
  ('DATA', 100, 4, 'FCoefficient',  N'换算率',       'number', 0,  'must',
   N'一个本单位等于多少基本单位。'),
  ('DATA', 100, 5, 'FStandard',     N'是否基本单位', 'flag',   0,  'may',  N'每组一个。'),
  ('DATA', 100, 6, 'FDeleted',      N'是否禁用',     'flag',   0,  'may',  ''),
  ('DATA', 100, 7, 'FConversation', N'换算方式',     'whole',  0,  'auto', ''),
  ('DATA', 100, 8, 'FPrecision',    N'数量精度',     'whole',  0,  'auto', '')

-- Auxiliary data
INSERT #Column VALUES
  ('DATA', 20, 1, 'FTypeID',  N'类别',     'type', 0,  'must', ''),
  ('DATA', 20, 2, 'FID',      N'代码',     'text', 40, 'key',  N'在同一类别中不能重复。'),
  ('DATA', 20, 3, 'FName',    N'名称',     'text', 80, 'must', ''),
  ('DATA', 20, 4, 'FDeleted', N'是否禁用', 'flag', 0,  'may',  '')

-- Accounts
INSERT #Column VALUES
  ('DATA', 105, 1,  'FNumber',        N'科目代码',         'text',      40, 'key',
   N'各级以“.”分隔，如 1002.01。'),
  ('DATA', 105, 2,  'FName',          N'科目名称',         'text',      80, 'must', ''),
  ('DATA', 105, 3,  'FHelpCode',      N'助记码',           'text',      40, 'may',
   N'留空时取名称的拼音首字母。'),
  ('DATA', 105, 4,  'FGroupID',       N'科目类别',         'acctgroup', 0,  'must', ''),
  ('DATA', 105, 5,  'FDC',            N'余额方向',         'side',      0,  'must', ''),
  ('DATA', 105, 6,  'FCurrencyID',    N'外币',             'currency',  0,  'may',
   N'不核算外币时留空。'),
  ('DATA', 105, 7,  'FAdjustRate',    N'期末调汇',         'flag',      0,  'may',  ''),
  ('DATA', 105, 8,  'FIsCash',        N'现金科目',         'flag',      0,  'may',  ''),
  ('DATA', 105, 9,  'FIsBank',        N'银行科目',         'flag',      0,  'may',  ''),
  ('DATA', 105, 10, 'FQuantities',    N'数量金额辅助核算', 'flag',      0,  'may',  ''),
  ('DATA', 105, 11, 'FUnitGroupID',   N'计量单位组',       'unitgroup', 0,  'may',
   N'数量金额辅助核算时必须填写。'),
  ('DATA', 105, 12, 'FMeasureUnitID', N'默认计量单位',     'unit',      0,  'may',
   N'留空时取该组的基本单位。'),
  ('DATA', 105, 13, 'FDelete',        N'是否禁用',         'flag',      0,  'may',  ''),
  ('DATA', 105, 14, 'FIsCashFlow',    N'现金等价物',       'flag',      0,  'auto', ''),
  ('DATA', 105, 15, 'FAcctint',       N'科目计息',         'flag',      0,  'auto', ''),
  ('DATA', 105, 16, 'FintRate',       N'日利率',           'number',    0,  'auto', ''),
  ('DATA', 105, 17, 'FControlSystem', N'受控系统',         'whole',     0,  'auto', ''),
  ('DATA', 105, 18, 'FIsBudget',      N'预算科目',         'flag',      0,  'auto', '')

-- Voucher groups
INSERT #Column VALUES
  ('DATA', 3, 1, 'FName',    N'凭证字',   'text', 10,  'key', N'不能重复，如“记”。'),
  ('DATA', 3, 2, 'FNote',    N'备注',     'text', 255, 'may', ''),
  ('DATA', 3, 3, 'FDeleted', N'是否禁用', 'flag', 0,   'may', '')

-- Settlement types
INSERT #Column VALUES
  ('DATA', 130, 1, 'FNumber',  N'代码',     'text',    40, 'key',  N'不能重复。'),
  ('DATA', 130, 2, 'FName',    N'名称',     'text',    80, 'must', ''),
  ('DATA', 130, 3, 'FAcctID',  N'科目',     'account', 0,  'may',  ''),
  ('DATA', 130, 4, 'FDeleted', N'是否禁用', 'flag',    0,  'may',  '')

-- Goods auxiliary properties
INSERT #Column VALUES
  ('AUXL', 3333, 1, 'FPropName',  N'属性名',     'text',    128, 'must',
   N'组合类的各属性名以“/”分隔。'),
  ('AUXL', 3333, 2, 'FNumber',    N'属性值代码', 'text',    255, 'key',  N'在同一类别中不能重复。'),
  ('AUXL', 3333, 3, 'FName',      N'属性值名称', 'text',    255, 'must',
   N'基本类的名称须与属性值相同。'),
  ('AUXL', 3333, 4, 'F_101',      N'属性值',     'text',    255, 'may',
   N'组合类的各部分以“/”分隔。'),
  ('AUXL', 3333, 5, 'FNumber0',   N'类别代码',   'text',    255, 'must', N'不存在的类别会新建。'),
  ('AUXL', 3333, 6, 'FName0',     N'类别名称',   'text',    255, 'must', ''),
  ('AUXL', 3333, 7, 'FClassType', N'类别类型',   'auxkind', 0,   'must', ''),
  ('AUXL', 3333, 8, 'FLength',    N'长度',       'whole',   0,   'must',
   N'新建类别时属性值的最大长度。'),
  ('AUXL', 3333, 9, 'FSubClass',  N'子类',       'text',    255, 'may',
   N'组合类填各基本类的名称，以“/”分隔。')

-- Income and expense categories
INSERT #Column VALUES
  ('InOut', 1000207, 1, 'FNumber',   N'收支类别编码', 'text',  80,  'key',
   N'各级以“.”分隔，上级在前。'),
  ('InOut', 1000207, 2, 'FName',     N'收支类别名称', 'text',  255, 'must', ''),
  ('InOut', 1000207, 3, 'FParentID', N'所属类别',     'inout', 0,   'must', ''),
  ('InOut', 1000207, 4, 'FAcctId',   N'对应科目代码', 'text',  40,  'must', N'须为最明细科目。')

-- The item classes. Their number, name and detail flag come first and need no description.

-- Customers
INSERT #Column VALUES
  ('ITEM', 1, 1,  'FHelpCode',      N'助记码',       'text',       40,  'may',
   N'留空时取名称的拼音首字母。'),
  ('ITEM', 1, 2,  'FShortName',     N'简称',         'text',       80,  'may', ''),
  ('ITEM', 1, 3,  'FRegionID',      N'区域',         'region',     0,   'may', ''),
  ('ITEM', 1, 4,  'FOfficeAddress', N'公司地址',     'text',       255, 'may', ''),
  ('ITEM', 1, 5,  'FTelephone',     N'电话',         'text',       40,  'may', ''),
  ('ITEM', 1, 6,  'FTaxNumber',     N'税务登记号',   'text',       40,  'may', ''),
  ('ITEM', 1, 7,  'FCurrencyID',    N'结算币别',     'currency',   0,   'may', ''),
  ('ITEM', 1, 8,  'FSettleID',      N'结算方式',     'settle',     0,   'may', ''),
  ('ITEM', 1, 9,  'FDepartmentID',  N'分管部门',     'department', 0,   'may', ''),
  ('ITEM', 1, 10, 'FEmpID',         N'专营业务员',   'employee',   0,   'may', ''),
  ('ITEM', 1, 11, 'FAcctID',        N'应收账款科目', 'account',    0,   'may', ''),
  ('ITEM', 1, 12, 'FCreditLimit',   N'信用额度',     'number',     0,   'may', ''),
  ('ITEM', 1, 13, 'FNote',          N'备注',         'text',       255, 'may', ''),
  ('ITEM', 1, 14, 'FDeleted',       N'是否禁用',     'flag',       0,   'may', '')

-- Departments
INSERT #Column VALUES
  ('ITEM', 2, 1, 'FHelpCode',  N'助记码',   'text',     40,  'may', N'留空时取名称的拼音首字母。'),
  ('ITEM', 2, 2, 'FManagerID', N'部门主管', 'employee', 0,   'may', ''),
  ('ITEM', 2, 3, 'FTelephone', N'电话',     'text',     40,  'may', ''),
  ('ITEM', 2, 4, 'FNote',      N'备注',     'text',     255, 'may', ''),
  ('ITEM', 2, 5, 'FDeleted',   N'是否禁用', 'flag',     0,   'may', '')

-- Employees
INSERT #Column VALUES
  ('ITEM', 3, 1,  'FHelpCode',       N'助记码',   'text',       40,  'may',
   N'留空时取名称的拼音首字母。'),
  ('ITEM', 3, 2,  'FDepartmentID',   N'部门',     'department', 0,   'may', ''),
  ('ITEM', 3, 3,  'FGender',         N'性别',     'gender',     0,   'may', ''),
  ('ITEM', 3, 4,  'FDuty',           N'职务',     'text',       40,  'may', ''),
  ('ITEM', 3, 5,  'FBirthday',       N'出生日期', 'date',       0,   'may', ''),
  ('ITEM', 3, 6,  'FHireDate',       N'入职日期', 'date',       0,   'may', ''),
  ('ITEM', 3, 7,  'FLeaveDate',      N'离职日期', 'date',       0,   'may', ''),
  ('ITEM', 3, 8,  'FSMSPhoneNumber', N'手机号码', 'text',       20,  'may',
   N'11 位数字，不能重复。'),
  ('ITEM', 3, 9,  'FEmail',          N'电子邮箱', 'text',       80,  'may', ''),
  ('ITEM', 3, 10, 'FNote',           N'备注',     'text',       255, 'may', ''),
  ('ITEM', 3, 11, 'FDeleted',        N'是否禁用', 'flag',       0,   'may', '')

-- Materials. The reader looks for the costing method's name three columns right of FBatchManager.
INSERT #Column VALUES
  ('ITEM', 4, 1,  'FHelpCode',        N'助记码',             'text',      40,  'may',
   N'留空时取名称的拼音首字母。'),
  ('ITEM', 4, 2,  'FModel',           N'规格型号',           'text',      255, 'may',  ''),
  ('ITEM', 4, 3,  'FErpClsID',        N'物料属性',           'attribute', 0,   'must',
   N'WG 外购、ZZ 自制、WWJG 委外加工、FW 服务、PZL 配置类、ZZJ 组装件。'),
  ('ITEM', 4, 4,  'FCategoryID',      N'物料分类',           'category',  0,   'may',  ''),
  ('ITEM', 4, 5,  'FAuxClassID',      N'辅助属性类别',       'auxclass',  0,   'may',  ''),
  ('ITEM', 4, 6,  'FUnitGroupID',     N'计量单位组',         'unitgroup', 0,   'must', ''),
  ('ITEM', 4, 7,  'FUnitID',          N'基本计量单位',       'unit',      0,   'must',
   N'总是该组的基本单位。'),
  ('ITEM', 4, 8,  'FOrderUnitID',     N'采购计量单位',       'unit',      0,   'must', ''),
  ('ITEM', 4, 9,  'FSaleUnitID',      N'销售计量单位',       'unit',      0,   'must', ''),
  ('ITEM', 4, 10, 'FProductUnitID',   N'生产计量单位',       'unit',      0,   'auto', ''),
  ('ITEM', 4, 11, 'FStoreUnitID',     N'库存计量单位',       'unit',      0,   'must', ''),
  ('ITEM', 4, 12, 'FSecUnitID',       N'辅助计量单位',       'unit',      0,   'may',
   N'不能与前四个单位相同。'),
  ('ITEM', 4, 13, 'FSecCoefficient',  N'辅助单位换算率',     'number',    0,   'may',
   N'0 至 100000。'),
  ('ITEM', 4, 14, 'FSource',          N'来源',               'supplier',  0,   'may',
   N'自制和配置类物料填部门。'),
  ('ITEM', 4, 15, 'FDefaultLoc',      N'默认仓库',           'warehouse', 0,   'may',  ''),
  ('ITEM', 4, 16, 'FSPID',            N'默认仓位',           'place',     0,   'may',  ''),
  ('ITEM', 4, 17, 'FOrderRector',     N'采购负责人',         'employee',  0,   'may',  ''),
  ('ITEM', 4, 18, 'FLowLimit',        N'最低存量',           'number',    0,   'may',  ''),
  ('ITEM', 4, 19, 'FHighLimit',       N'最高存量',           'number',    0,   'may',  ''),
  ('ITEM', 4, 20, 'FSecInv',          N'安全库存',           'number',    0,   'may',
   N'介于最低与最高存量之间。'),
  ('ITEM', 4, 21, 'FOrderPrice',      N'采购单价',           'number',    0,   'may',  ''),
  ('ITEM', 4, 22, 'FSalePrice',       N'销售单价',           'number',    0,   'may',  ''),
  ('ITEM', 4, 23, 'FPlanPrice',       N'计划单价',           'number',    0,   'may',  ''),
  ('ITEM', 4, 24, 'FProfitRate',      N'毛利率(%)',          'number',    0,   'may',  ''),
  ('ITEM', 4, 25, 'FTaxRate',         N'税率(%)',            'number',    0,   'may',  ''),
  ('ITEM', 4, 26, 'FPOHighPrice',     N'采购最高价',         'number',    0,   'auto', ''),
  ('ITEM', 4, 27, 'FPOHghPrcMnyType', N'采购最高价币别',     'money',     0,   'auto', ''),
  ('ITEM', 4, 28, 'FWWHghPrc',        N'委外加工最高价',     'number',    0,   'auto', ''),
  ('ITEM', 4, 29, 'FWWHghPrcMnyType', N'委外最高价币别',     'money',     0,   'auto', ''),
  ('ITEM', 4, 30, 'FSOLowPrc',        N'销售最低价',         'number',    0,   'auto', ''),
  ('ITEM', 4, 31, 'FSOLowPrcMnyType', N'销售最低价币别',     'money',     0,   'auto', ''),
  ('ITEM', 4, 32, 'FIsSale',          N'是否销售',           'flag',      0,   'auto', ''),
  ('ITEM', 4, 33, 'FISKFPeriod',      N'是否进行保质期管理', 'flag',      0,   'may',  ''),
  ('ITEM', 4, 34, 'FKFPeriod',        N'保质期天数',         'whole',     0,   'may',
   N'仅用于保质期管理。'),
  ('ITEM', 4, 35, 'FStockTime',       N'是否需要库龄管理',   'flag',      0,   'may',  ''),
  ('ITEM', 4, 36, 'FBatchManager',    N'是否采用批次管理',   'flag',      0,   'may',  ''),
  ('ITEM', 4, 37, 'FBatchCreate',     N'是否自动产生批号',   'flag',      0,   'may',
   N'仅用于批次管理。'),
  ('ITEM', 4, 38, 'FTrack',           N'计价方法',           'costing',   0,   'must',
   N'JQPJ 加权平均法、YDPJ 移动平均法、XJXC 先进先出法、FPRD 分批认定法、JHCB 计划成本法。'),
  ('ITEM', 4, 39, 'FAcctID',          N'存货科目',           'account',   0,   'must',
   N'服务类物料留空。'),
  ('ITEM', 4, 40, 'FSaleAcctID',      N'销售收入科目',       'account',   0,   'must', ''),
  ('ITEM', 4, 41, 'FCostAcctID',      N'销售成本科目',       'account',   0,   'must',
   N'服务类物料留空。'),
  ('ITEM', 4, 42, 'FNote',            N'备注',               'text',      255, 'may',  ''),
  ('ITEM', 4, 43, 'FDeleted',         N'是否禁用',           'flag',      0,   'may',  '')

-- Warehouses
INSERT #Column VALUES
  ('ITEM', 5, 1, 'FHelpCode',   N'助记码',     'text',     40,  'may',
   N'留空时取名称的拼音首字母。'),
  ('ITEM', 5, 2, 'FEmpID',      N'仓库管理员', 'employee', 0,   'may', ''),
  ('ITEM', 5, 3, 'FAddress',    N'仓库地址',   'text',     255, 'may', ''),
  ('ITEM', 5, 4, 'FUnderStock', N'允许负库存', 'flag',     0,   'may', ''),
  ('ITEM', 5, 5, 'FNote',       N'备注',       'text',     255, 'may', ''),
  ('ITEM', 5, 6, 'FDeleted',    N'是否禁用',   'flag',     0,   'may', '')

-- Suppliers
INSERT #Column VALUES
  ('ITEM', 8, 1,  'FHelpCode',      N'助记码',       'text',     40,  'may',
   N'留空时取名称的拼音首字母。'),
  ('ITEM', 8, 2,  'FRegionID',      N'区域',         'region',   0,   'may', ''),
  ('ITEM', 8, 3,  'FOfficeAddress', N'公司地址',     'text',     255, 'may', ''),
  ('ITEM', 8, 4,  'FContact',       N'联系人',       'text',     50,  'may', ''),
  ('ITEM', 8, 5,  'FTelephone',     N'电话',         'text',     40,  'may', ''),
  ('ITEM', 8, 6,  'FTaxRate',       N'增值税率(%)',  'number',   0,   'may', ''),
  ('ITEM', 8, 7,  'FCurrencyID',    N'结算币别',     'currency', 0,   'may', ''),
  ('ITEM', 8, 8,  'FSettleID',      N'结算方式',     'settle',   0,   'may', ''),
  ('ITEM', 8, 9,  'FAcctID',        N'应付账款科目', 'account',  0,   'may', ''),
  ('ITEM', 8, 10, 'FNote',          N'备注',         'text',     255, 'may', ''),
  ('ITEM', 8, 11, 'FDeleted',       N'是否禁用',     'flag',     0,   'may', '')
