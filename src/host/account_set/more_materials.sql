-- Adds @Count varied materials to the sample, each with a barcode, in a group of their own.

DECLARE @Group int = 1000
INSERT t_Item (FItemID, FItemClassID, FNumber, FName, FFullName, FDetail)
VALUES (@Group, 4, '90', N'批量物料', N'批量物料', 0)

CREATE TABLE #Number (n int NOT NULL PRIMARY KEY)
INSERT #Number (n) VALUES (1)
DECLARE @Have int = 1
WHILE @Have < @Count
BEGIN
  INSERT #Number (n) SELECT n + @Have FROM #Number WHERE n <= @Count - @Have
  SET @Have = @Have * 2
END

CREATE TABLE #Kind (
  FIndex      int          NOT NULL PRIMARY KEY,
  FName       nvarchar(20) NOT NULL,
  FHelpCode   varchar(10)  NOT NULL,
  FCategoryID int          NOT NULL,
  FGroupID    int          NOT NULL,
  FUnitID     int          NOT NULL,
  FBulkUnitID int          NOT NULL,
  FSource     int          NOT NULL,
  FStockID    int          NOT NULL,
  FAcctID     int          NOT NULL,
  FShelfLife  int          NOT NULL
)
INSERT #Kind VALUES
  (0, N'针织衫',   'ZZS',  1006, 1, 1, 2, 803, 501, 8, 0),
  (1, N'休闲裤',   'XXK',  1006, 1, 1, 3, 803, 501, 8, 0),
  (2, N'羽绒服',   'YRF',  1006, 1, 1, 1, 803, 501, 8, 0),
  (3, N'运动袜',   'YDW',  1006, 1, 1, 2, 803, 501, 8, 0),
  (4, N'碧螺春',   'BLC',  1005, 2, 4, 4, 802, 502, 7, 540),
  (5, N'茉莉花茶', 'MLHC', 1005, 2, 4, 6, 802, 502, 7, 720),
  (6, N'普洱熟茶', 'PESC', 1005, 2, 4, 4, 802, 502, 7, 0)

INSERT t_ICItem (FItemID, FNumber, FName, FHelpCode, FModel, FErpClsID, FCategoryID, FUnitGroupID,
                 FUnitID, FOrderUnitID, FSaleUnitID, FProductUnitID, FStoreUnitID, FSource,
                 FDefaultLoc, FOrderRector, FLowLimit, FSecInv, FHighLimit, FOrderPrice, FSalePrice,
                 FTaxRate, FISKFPeriod, FKFPeriod, FBatchManager, FTrack, FAcctID, FSaleAcctID,
                 FCostAcctID)
SELECT @Group + n,
       '90.' + RIGHT('00000000' + CAST(n AS varchar(10)), 9),
       k.FName + CAST(n AS varchar(10)),
       k.FHelpCode + CAST(n AS varchar(10)),
       'M-' + CAST(n % 997 AS varchar(10)), 1,
       k.FCategoryID, k.FGroupID, k.FUnitID, k.FBulkUnitID, k.FUnitID, k.FUnitID, k.FUnitID,
       k.FSource, k.FStockID, 301 + n % 3, n % 10, 10 + n % 40, 500 + n % 1000,
       (n % 2000 + 20) * 0.25, (n % 2000 + 20) * 0.5, 13,
       CASE WHEN k.FShelfLife > 0 THEN 1 ELSE 0 END, k.FShelfLife,
       CASE WHEN k.FShelfLife > 0 THEN 1 ELSE 0 END, 11 + n % 3, k.FAcctID, 12, 14
FROM #Number JOIN #Kind k ON k.FIndex = n % 7

INSERT t_Item (FItemID, FItemClassID, FNumber, FName, FParentID, FLevel, FFullName)
SELECT FItemID, 4, FNumber, FName, @Group, 2, N'批量物料_' + FName
FROM t_ICItem WHERE FItemID > @Group

INSERT t_BarCode (FTypeID, FItemID, FBarCode, FRemark)
SELECT 4, FItemID, '6977' + RIGHT(FNumber, 9), '' FROM t_ICItem WHERE FItemID > @Group

DROP TABLE #Number
DROP TABLE #Kind
