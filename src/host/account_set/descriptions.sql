-- Turns the rows of #Column into the property descriptions and the wizard's rows.

CREATE TABLE #Type (
  FType         varchar(20)  NOT NULL,
  FDataType     int          NOT NULL DEFAULT 3,
  FRule         nvarchar(40) NOT NULL DEFAULT '',
  FHint         nvarchar(40) NOT NULL DEFAULT '',
  FSrcTable     varchar(40)  NOT NULL DEFAULT '',
  FSrcField     varchar(40)  NOT NULL DEFAULT '',
  FDisplayField varchar(40)  NOT NULL DEFAULT '',
  FSearch       int          NOT NULL DEFAULT 0
)
INSERT #Type (FType, FDataType, FRule, FHint) VALUES
  ('text',    200, '',                            ''),
  ('number',  5,   '',                            N'填数字。'),
  ('whole',   3,   '',                            N'填整数。'),
  ('date',    7,   '',                            N'填日期，如 2024-05-06。'),
  ('flag',    11,  N'Case:{1&0}{是&否};',         N'填“是”或“否”。'),
  ('side',    3,   N'Case:{1&-1}{借&贷};',        N'填“借”或“贷”。'),
  ('rate',    200, N'Case:{*&/}{乘&除};',         N'原币“乘”或“除”汇率得到本位币。'),
  ('inout',   3,   N'Case:{1&2}{收入&支出};',     N'填“收入”或“支出”。'),
  ('auxkind', 3,   N'Case:{3&4}{基本类&组合类};', N'填“基本类”或“组合类”。')
INSERT #Type (FType, FSrcTable, FSrcField, FDisplayField, FSearch) VALUES
  ('account',    't_Account',     'FAccountID',     'FNumber', 0),
  ('acctgroup',  't_AcctGroup',   'FGroupID',       'FName',   0),
  ('currency',   't_Currency',    'FCurrencyID',    'FNumber', 0),
  ('money',      't_Currency',    'FCurrencyID',    'FName',   0),
  ('settle',     't_Settle',      'FItemID',        'FNumber', 0),
  ('group',      't_UnitGroup',   'FUnitGroupID',   'FName',   0),
  ('unitgroup',  'vwUnitGroup',   'FItemID',        'FName',   0),
  ('unit',       't_MeasureUnit', 'FMeasureUnitID', 'FName',   0),
  ('place',      't_StockPlace',  'FSPID',          'FName',   0),
  ('auxclass',   't_ItemClass',   'FItemClassID',   'FNumber', 0),
  ('type',       't_SubMesType',  'FTypeID',        'FName',   0),
  ('attribute',  't_SubMessage',  'FInterID',       'FName',   1),
  ('costing',    't_SubMessage',  'FInterID',       'FName',   2),
  ('gender',     't_SubMessage',  'FInterID',       'FName',   3),
  ('region',     't_SubMessage',  'FInterID',       'FName',   4),
  ('category',   't_SubMessage',  'FInterID',       'FName',   5),
  ('department', 't_Item',        'FItemID',        'FName',   2),
  ('employee',   't_Item',        'FItemID',        'FName',   3),
  ('warehouse',  't_Item',        'FItemID',        'FName',   5),
  ('supplier',   't_Item',        'FItemID',        'FName',   8)

-- The sheet columns that a reference takes. A part is required only if its reference is.
CREATE TABLE #Part (
  FSrcTable     varchar(40)  NOT NULL,
  FDisplayField varchar(40)  NOT NULL,
  FPart         varchar(40)  NOT NULL,
  FSuffix       nvarchar(10) NOT NULL,
  FUse          varchar(10)  NOT NULL,
  FHint         nvarchar(80) NOT NULL
)
INSERT #Part VALUES
  ('t_Account',     'FNumber', 'FNumber',      N'代码',   'must', N'须为最明细科目。'),
  ('t_AcctGroup',   'FName',   'FName',        '',        'must',
   N'如流动资产、流动负债、所有者权益、成本、营业收入、期间费用。'),
  ('t_Currency',    'FNumber', 'FNumber',      N'代码',   'must', N'须为已有的币别。'),
  ('t_Currency',    'FName',   'FName',        N'名称',   'may',  ''),
  ('t_Currency',    'FName',   'FNumber',      N'代码',   'must', ''),
  ('t_Settle',      'FNumber', 'FNumber',      N'代码',   'must', N'须为已有的结算方式。'),
  ('t_UnitGroup',   'FName',   'FName',        '',        'must', N'不存在的组会新建。'),
  ('t_UnitGroup',   'FName',   'FUnitGroupID', N'内码',   'must', N'不知道时填 0。'),
  ('vwUnitGroup',   'FName',   'FName',        '',        'must', N'填已有计量单位组的名称。'),
  ('t_MeasureUnit', 'FName',   'FName',        '',        'must', N'填该组中单位的名称。'),
  ('t_MeasureUnit', 'FName',   'FGroupName',   N'所属组', 'auto', ''),
  ('t_StockPlace',  'FName',   'FName',        '',        'must', N'填已有仓位的名称。'),
  ('t_StockPlace',  'FName',   'FGroupName',   N'所属组', 'must', N'填仓位组的名称。'),
  ('t_ItemClass',   'FNumber', 'FNumber',      N'代码',   'must', N'见商品辅助属性。'),
  ('t_SubMesType',  'FName',   'FTypeID',      N'内码',   'may',
   N'已有类别填其内码，新类别留空。'),
  ('t_SubMesType',  'FName',   'FName',        N'名称',   'must', N'不存在的类别会新建。'),
  ('t_SubMessage',  'FName',   'FID',          N'代码',   'must',
   N'代码与名称都须与辅助资料一致。'),
  ('t_SubMessage',  'FName',   'FName',        N'名称',   'must',
   N'代码与名称都须与辅助资料一致。'),
  ('t_Item',        'FName',   'FName',        N'名称',   'may',  N'仅供查看，引入时以代码为准。'),
  ('t_Item',        'FName',   'FNumber',      N'代码',   'must', N'须为已有资料的代码。')
GO

INSERT t_BaseDataItemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FActualType,
                               FPrecision, FActualSize, FViewMask, FIsInput, FSearch, FSrcTable,
                               FSrcField, FDisplayField)
SELECT c.FClassID, c.FOrder, c.FCaption, c.FColumn, t.FDataType, t.FDataType, c.FSize, c.FSize,
       CASE WHEN c.FUse IN ('must', 'key') THEN 2 ELSE 0 END,
       CASE WHEN c.FUse IN ('must', 'key') THEN 1 ELSE 0 END,
       t.FSearch, t.FSrcTable, t.FSrcField, t.FDisplayField
FROM #Column c JOIN #Type t ON t.FType = c.FType
WHERE c.FKind = 'DATA'

INSERT t_ItemPropDesc (FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FActualType,
                       FPrecision, FActualSize, FViewMask, FSearch, FSrcTable, FSrcField,
                       FDisplayField, FPageName)
SELECT c.FClassID, c.FOrder, c.FCaption, c.FColumn, t.FDataType, t.FDataType, c.FSize, c.FSize,
       CASE WHEN c.FUse = 'must' THEN 2 ELSE 0 END,
       t.FSearch, t.FSrcTable, t.FSrcField, t.FDisplayField, N'1.基本资料'
FROM #Column c JOIN #Type t ON t.FType = c.FType
WHERE c.FKind = 'ITEM'
GO

-- What all item classes have: three leading columns, and barcodes as page 2.
INSERT t_ExpImpWizardInfo (FWizardType, FItemClassID, FFieldName, FCaption, FMustSelect,
                           FDefaultValue, FDetail)
SELECT 'ITEM', c.FItemClassID, f.FFieldName, f.FCaption, f.FMustSelect, f.FRule, f.FDetail
FROM t_ItemClass c CROSS JOIN (
  SELECT 'FNumber' AS FFieldName, N'代码' AS FCaption, 100 AS FMustSelect, N'' AS FRule,
         N'必填。不能重复；各级以“.”分隔，如 01.001。' AS FDetail
  UNION ALL SELECT 'FName', N'名称', 1, N'', N'必填。'
  UNION ALL SELECT 'FDetail', N'明细', 1, N'Case:{True&False}{是&否};',
                   N'明细项目填“是”；上级组填“否”，只需代码和名称。'
  UNION ALL SELECT 'FBarCode', N'(1)条形码', 3, N'', N'可多条，用","分隔。'
  UNION ALL SELECT 'FRemark', N'(1)条形码备注', 3, N'', N'按条形码的顺序，用","分隔。') f

-- Plain columns
INSERT t_ExpImpWizardInfo (FWizardType, FItemClassID, FFieldName, FCaption, FMustSelect,
                           FDefaultValue, FDetail)
SELECT c.FKind, c.FClassID, c.FColumn, c.FCaption,
       CASE c.FUse WHEN 'key' THEN 100 WHEN 'must' THEN 1 ELSE 0 END,
       CASE c.FUse WHEN 'auto' THEN 'Delete;' ELSE t.FRule END,
       CASE WHEN c.FUse IN ('must', 'key') THEN N'必填。' ELSE N'选填。' END + t.FHint + c.FHint +
       CASE c.FType WHEN 'text' THEN N'最长 ' + CAST(c.FSize AS varchar(10)) + N' 个字符，汉字算两个。'
                    ELSE '' END
FROM #Column c JOIN #Type t ON t.FType = c.FType
WHERE t.FSrcTable = ''
ORDER BY c.FKind, c.FClassID, c.FOrder

-- The parts of references
INSERT t_ExpImpWizardInfo (FWizardType, FItemClassID, FFieldName, FCaption, FMustSelect,
                           FDefaultValue, FDetail)
SELECT c.FKind, c.FClassID, c.FColumn + '_' + p.FPart, c.FCaption + p.FSuffix,
       CASE WHEN c.FUse = 'must' AND p.FUse = 'must' THEN 1 ELSE 0 END,
       CASE WHEN c.FUse = 'auto' OR p.FUse = 'auto' THEN 'Delete;' ELSE '' END,
       CASE WHEN c.FUse = 'must' AND p.FUse = 'must' THEN N'必填。' ELSE N'选填。' END +
       p.FHint + c.FHint
FROM #Column c
JOIN #Type t ON t.FType = c.FType
JOIN #Part p ON p.FSrcTable = t.FSrcTable AND p.FDisplayField = t.FDisplayField

-- The other lists. FMustSelect 3, 4 and 5 stand for the pages 2, 3 and 4.
INSERT t_ExpImpWizardInfo (FWizardType, FItemClassID, FMustSelect, FFieldName, FCaption, FDetail)
VALUES
  ('DATA', 105, 3, 'FItemClassNumber', N'(1)核算项目代码',
   N'核算项目类别的代码，如客户为 001。可多条，用","分隔。'),
  ('DATA', 105, 3, 'FItemClassName',   N'(1)核算项目名称', N'个数与代码相同。'),
  ('ITEM', 4,   4, 'FAuxPropNumber',   N'(2)属性代码',
   N'商品辅助属性值的代码。可多条，用","分隔。'),
  ('ITEM', 4,   4, 'FAuxPropName',     N'(2)属性名称',     N'个数与代码相同。'),
  ('ITEM', 4,   5, 'FImageFile',       N'(3)图片文件夹',
   N'如 .\图片\物料\01.001；最多 10 张 bmp、jpg 或 gif，每张 2 MB 以内。'),
  ('ITEM', 1,   4, 'FContact',         N'(2)联系人',       N'可多条，用","分隔。'),
  ('ITEM', 1,   4, 'FDeptName',        N'(2)部门',         N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FPosition',        N'(2)职务',         N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FPhone',           N'(2)公司电话',     N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FMobilePhone',     N'(2)移动电话',     N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FFax',             N'(2)传真',         N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FEmail',           N'(2)电子邮箱',     N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FQQNum',           N'(2)QQ号码',       N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FPhoto',           N'(2)头像',         N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FIsFirst',         N'(2)主联系人',     N'个数与联系人相同。'),
  ('ITEM', 1,   4, 'FAddress',         N'(2)地址',         N'个数与联系人相同。'),
  ('ITEM', 1,   5, 'FImageFile',       N'(3)图片文件',     N'图片所在的文件夹，只取第一张。')

DROP TABLE #Column
DROP TABLE #Type
DROP TABLE #Part
