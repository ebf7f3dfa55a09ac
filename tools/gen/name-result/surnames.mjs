// Family names: the hundred most frequent of the published household-register rankings of mainland
// China, written down from those tables. A character on this list is a family-name character in the
// dictionary (iWordKind 1).
export const SURNAMES = [...(
  '王李张刘陈杨黄赵吴周徐孙马朱胡郭何林高罗郑梁谢宋唐许韩邓冯曹彭曾肖田董潘袁蔡蒋余于杜叶程魏苏吕丁任卢姚沈' +
  '钟姜崔谭陆范汪廖石金韦贾夏付方邹熊白孟秦邱侯江尹薛闫段雷龙黎史陶贺毛郝顾龚邵万覃武钱戴严莫孔向常')];
