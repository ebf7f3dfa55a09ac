-- The taboo-check types, written by hand: 1 the wedding day, 2 the betrothal, 3 every check.
-- Columns after the name: ten wedding stars; punishment, harm and break by year then by month; the
-- twelve day officers 建 .. 闭; 四离, 四绝, 四废, 杨公忌日, one read by no check, 十恶大赦日.
INSERT INTO TabooCheckConfig VALUES
(1, '结婚', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1,  1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1,  1, 1, 1, 1, 0, 1),
(2, '订婚', 0, 1, 1, 0, 1, 0, 0, 1, 1, 0,  0, 0, 1, 0, 0, 1,  0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  1, 1, 1, 1, 0, 0),
(3, '全部', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1);
